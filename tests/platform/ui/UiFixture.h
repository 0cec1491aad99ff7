/*
 * Sets up a scene with a headless backend and a pointer input for UI tests, along with helpers
 * that build widgets and send pointer events in canvas coordinates. A test builds its tree with
 * MakeCanvas, Make and MakeButton, calls scene.Wake, sends events with Down, Move and Up, and
 * reads the callbacks back with TakeLog.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/Widget.h"

namespace testing_ui {

using eng::Vec2;
using Rect = eng::Widget::Rect;

// Compares within 0.001, since layout goes through float anchors and scales.
inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// A 1920x1080 screen, where a canvas unit is a pixel, and helpers that build widgets at
// bottom-left-anchored canvas rects.
struct UiFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the scene, whose teardown releases held buttons
    eng::Scene scene;
    // backend and input are both initialised from scene, so they have to stay below it.
    eng::HeadlessBackend backend{scene};
    eng::UiInput& input = scene.CreateObject("eventSystem").AddComponent<eng::UiInput>();

    // The screen size is static state that outlasts the test, so TearDown puts it back for the
    // next one. A derived fixture that overrides SetUp has to call this one.
    void SetUp() override { SetScreen(1920, 1080); }
    void TearDown() override { SetScreen(1920, 1080); }

    static void SetScreen(int w, int h) {
        eng::Screen::Set(w, h);
        eng::Screen::SetSafeArea({0, 0, static_cast<float>(w), static_cast<float>(h)});
    }

    eng::Canvas& MakeCanvas(const char* name, int sortOrder = 0,
                            eng::GameObject* parent = nullptr) {
        auto& c = scene.CreateObject(name, parent).AddComponent<eng::Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }

    template <class T>
    T& Make(const char* name, eng::GameObject& parent, Rect r) {
        // Both anchors end up at the parent's bottom left corner, so r is relative to the parent
        // and not to the canvas.
        auto& w = scene.CreateObject(name, &parent).AddComponent<T>();
        w.Anchor({0, 0}, {r.x, r.y}, {r.width, r.height});
        return w;
    }

    // A button drawn by a UiImage on its object, logging its callbacks.
    eng::Button& MakeButton(const char* name, eng::GameObject& parent, Rect r) {
        auto& image = Make<eng::UiImage>(name, parent, r);
        auto& b = image.gameObject().AddComponent<eng::Button>();
        // The callbacks keep their own copy of the name, because they can run long after the
        // caller's pointer is gone.
        const std::string n = name;
        b.onPointerDown = [this, n] { log.push_back(n + ".down"); };
        b.onPointerUp = [this, n] { log.push_back(n + ".up"); };
        b.onClick = [this, n] { log.push_back(n + ".click"); };
        b.onPointerEnter = [this, n] { log.push_back(n + ".enter"); };
        b.onPointerExit = [this, n] { log.push_back(n + ".exit"); };
        return b;
    }

    // Canvas point to screen pixel on the 1080-high screen.
    static Vec2 Px(float x, float y) { return {x, 1080.0f - y}; }
    // Screen y runs down from the top, so canvas (150, 150) is sent as pixel (150, 930). The
    // conversion holds only while the screen is 1080 high and a canvas unit is a pixel.
    void Down(std::int64_t id, float x, float y) { input.PointerDown(id, Px(x, y)); }
    void Move(std::int64_t id, float x, float y) { input.PointerMove(id, Px(x, y)); }
    void Up(std::int64_t id, float x, float y) { input.PointerUp(id, Px(x, y)); }
    // Hands over the log and leaves it empty for the next comparison.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    using Log = std::vector<std::string>;
};

}  // namespace testing_ui
