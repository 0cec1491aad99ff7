#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Image.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlBackend.h"

// A drawn colour, 0 to 255 each.
struct Rgb {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A small scene drawn by the real backend into a hidden offscreen window, 640x360, with a
// camera at the origin showing 10.8 units of height (one unit is 33.3 pixels). Tests skip when
// the machine cannot make an offscreen renderer.
class OffscreenScene : public ::testing::Test {
  protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        eng::Time::Reset();
        backend = std::make_unique<eng::SdlBackend>();
        BeforeOpen();
        if (!backend->Open("test", kWidth, kHeight, true))
            GTEST_SKIP() << "no offscreen renderer on this machine: " << backend->error();
        eng::SortingLayers::Define({"Back", "Front"});
        eng::GameObject& eye = scene.CreateObject("camera");
        camera = &eye.AddComponent<eng::Camera>();
        camera->orthographicSize = 5.4f;
        camera->backgroundColor = eng::Color::Black();
    }

    void TearDown() override { backend.reset(); }
    // What a test does with the backend before its window opens.
    virtual void BeforeOpen() {}

    // A white rectangle of w x h pixels at 100 pixels per unit, opaque, pivot as given.
    static const eng::Sprite& Box(const std::string& name, int w, int h,
                                  eng::Vec2 pivot = {0.5f, 0.5f}) {
        return eng::SpriteLibrary::Register(name, w, h, pivot, 100.0f, [](eng::Image& image) {
            for (auto& byte : image.rgba) byte = 255;
        });
    }
    // A white disc filling its square.
    static const eng::Sprite& Disc(const std::string& name, int size) {
        return eng::SpriteLibrary::Register(
            name, size, size, {0.5f, 0.5f}, 100.0f, [](eng::Image& image) {
                const float r = image.width * 0.5f;
                for (int y = 0; y < image.height; ++y)
                    for (int x = 0; x < image.width; ++x) {
                        const float dx = x + 0.5f - r, dy = y + 0.5f - r;
                        std::uint8_t* p = image.Pixel(x, y);
                        p[0] = p[1] = p[2] = 255;
                        p[3] = dx * dx + dy * dy <= r * r ? 255 : 0;
                    }
            });
    }

    eng::SpriteRenderer& AddSprite(const eng::Sprite& sprite, eng::Vec2 at, eng::Color color,
                                   const char* layer = "Back", int order = 0) {
        eng::GameObject& go = scene.CreateObject("sprite");
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<eng::SpriteRenderer>();
        r.sprite = &sprite;
        r.color = color;
        r.sortingLayerID = eng::SortingLayers::NameToID(layer);
        r.sortingOrder = order;
        return r;
    }

    // Steps and draws one frame and reads it back.
    void Frame() {
        scene.Wake();  // objects made since the last frame
        backend->RunFrame(scene, 1.0f / 60.0f, false);
        ASSERT_TRUE(backend->ReadPixels(frame));
        backend->Present();
    }

    Rgb AtPixel(int x, int y) const {
        const std::uint8_t* p = frame.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    Rgb At(eng::Vec2 world) const {
        const eng::Vec2 s = camera->WorldToScreenPoint(world);
        return AtPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static bool Near(Rgb a, Rgb b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    eng::Scene scene;
    std::unique_ptr<eng::SdlBackend> backend;
    eng::Camera* camera = nullptr;
    eng::Image frame;
};
