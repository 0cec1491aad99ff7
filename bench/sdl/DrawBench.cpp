// Frames of the real backend drawn offscreen at 1920x1080 (GL through EGL where there is one):
// a heavy synthetic moment of play, and the game's own scene in a game. Reports the median frame
// time until the frame is finished (median_ms), the median time of our draw calls until they are
// queued (queue_ms) and until the driver has them (submit_ms), and the heap allocations per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "platform/camera/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/CanvasDrawer.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/testing/CountingAllocator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

const eng::Sprite& Disc(const char* name, int size) {
    return eng::SpriteLibrary::Register(name, size, size, {0.5f, 0.5f}, 100.0f, [](eng::Image& im) {
        const float r = im.width * 0.5f;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) {
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
                std::uint8_t* p = im.Pixel(x, y);
                p[0] = p[1] = p[2] = 230;
                p[3] = d < 1.0f ? 255 : 0;
            }
    });
}

const eng::Sprite& Panel(const char* name, int w, int h) {
    return eng::SpriteLibrary::Register(name, w, h, {0.5f, 0.5f}, 100.0f, [](eng::Image& im) {
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) {
                std::uint8_t* p = im.Pixel(x, y);
                p[0] = static_cast<std::uint8_t>(40 + x % 50);
                p[1] = static_cast<std::uint8_t>(50 + y % 40);
                p[2] = 90;
                p[3] = 255;
            }
    });
}

// A busy moment of play at 1920x1080, drawn as the game draws it: four full-screen room layers
// and 30 room props; 40 creatures of 6 parts (one in four escaping inside the hole mask), the
// player of 12 parts; 300 effect sprites, 24 trails, 12 point lights under a global light; a
// HUD of 4 canvases with 24 images and 40 texts, a clock that changes every frame.
struct HeavyScene {
    eng::Scene scene;
    std::vector<eng::Transform*> moving;
    eng::Text* clock = nullptr;

    eng::SpriteRenderer& Add(const eng::Sprite& sprite, eng::Vec2 at, const char* layer, int order,
                             eng::Color color = eng::Color::White()) {
        auto& go = scene.CreateObject("sprite");
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<eng::SpriteRenderer>();
        r.sprite = &sprite;
        r.color = color;
        r.sortingLayerID = eng::SortingLayers::NameToID(layer);
        r.sortingOrder = order;
        return r;
    }

    HeavyScene() {
        eng::SortingLayers::Define({"Background", "Room", "Wall", "Catwalk", "Chamber", "Enemies",
                                    "Player", "FallingEnemies", "Effects", "Foreground"});
        auto& camera = scene.CreateObject("camera").AddComponent<eng::Camera>();
        camera.orthographicSize = 5.4f;
        const eng::Sprite& wall = Panel("bench.wall", 1920, 1080);
        const eng::Sprite& prop = Panel("bench.prop", 240, 180);
        const eng::Sprite& body = Disc("bench.body", 160);
        const eng::Sprite& part = Disc("bench.part", 64);
        const eng::Sprite& spark = Disc("bench.spark", 32);
        const char* roomLayers[] = {"Background", "Room", "Wall", "Chamber"};
        for (int i = 0; i < 4; ++i)
            Add(wall, {0, 0}, roomLayers[i], 0).color.a = i == 0 ? 1.0f : 0.6f;
        for (int i = 0; i < 30; ++i) Add(prop, {-9.0f + i * 0.62f, (i % 3) * 1.5f}, "Room", i);
        for (int e = 0; e < 40; ++e) {
            const eng::Vec2 at{-6.0f + (e % 10) * 1.8f, -4.0f + (e / 10) * 1.4f};
            const bool escaping = e % 4 == 0;
            for (int k = 0; k < 6; ++k) {
                auto& r = Add(k == 0 ? body : part, at + eng::Vec2{(k - 3) * 0.2f, k * 0.1f},
                              "Enemies", e * 10 + k, {0.48f, 0.9f, 0.51f, 1.0f});
                if (escaping) r.maskInteraction = eng::MaskInteraction::VisibleInsideMask;
                if (k == 0) moving.push_back(&r.transform());
            }
        }
        for (int k = 0; k < 12; ++k) Add(part, {-6.6f, -2.6f + k * 0.2f}, "Player", k);
        for (int i = 0; i < 300; ++i) {
            auto& r = Add(spark, {-9.0f + (i % 30) * 0.6f, -5.0f + (i / 30) * 1.0f}, "Effects", 0,
                          {1.0f, 0.6f, 0.2f, 0.8f});
            moving.push_back(&r.transform());
        }
        auto& hole = scene.CreateObject("hole");
        hole.transform().SetPosition({0.5f, 3.0f});
        hole.AddComponent<eng::SpriteMask>().sprite = &body;
        for (int i = 0; i < 24; ++i) {
            auto& line = scene.CreateObject("trail").AddComponent<eng::LineRenderer>();
            line.SetPositionCount(4);
            for (int k = 0; k < 4; ++k)
                line.SetPosition(k, {-8.0f + k * 5, -4.0f + i * 0.35f + k * 0.2f});
            line.startWidth = 0.08f;
            line.endWidth = 0.01f;
            line.additive = i % 2;
            line.sortingLayerID = eng::SortingLayers::NameToID("Effects");
        }
        auto& room = scene.CreateObject("room light").AddComponent<eng::Light2D>();
        room.type = eng::Light2D::Type::Global;
        room.color = {0.9f, 0.5f, 0.4f, 1.0f};
        for (int i = 0; i < 12; ++i) {
            auto& lamp = scene.CreateObject("lamp");
            lamp.transform().SetPosition({-8.0f + i * 1.5f, 2.0f});
            auto& light = lamp.AddComponent<eng::Light2D>();
            light.outerRadius = 1.0f;
            light.color = {1.0f, 0.7f, 0.3f, 1.0f};
        }
        for (int c = 0; c < 4; ++c) {
            auto& canvas = scene.CreateObject("canvas").AddComponent<eng::Canvas>();
            canvas.sortOrder = c;
            for (int i = 0; i < 6; ++i) {
                auto& image =
                    scene.CreateObject("image", &canvas.gameObject()).AddComponent<eng::UiImage>();
                image.Anchor({0.1f + i * 0.15f, 0.2f + c * 0.2f}, {0, 0}, {160, 120});
                image.color = {0.2f, 0.3f, 0.5f, 0.8f};
                image.sprite = i % 2 ? &body : nullptr;
                if (i == 5) {
                    image.fillMethod = eng::UiImage::FillMethod::Radial360;
                    image.SetFillAmount(0.6f);
                }
            }
            for (int i = 0; i < 10; ++i) {
                auto& text =
                    scene.CreateObject("text", &canvas.gameObject()).AddComponent<eng::Text>();
                text.Anchor({0.1f + i * 0.09f, 0.1f + c * 0.22f}, {0, 0}, {300, 80});
                text.fontSize = 28.0f + i * 4;
                text.SetText(i % 2 ? "SCORE 12 450" : "KILLS 37");
                if (c == 0 && i == 0) clock = &text;
            }
        }
        scene.Wake();
    }
};

// Times `frame` (one whole frame, finished) and reports medians and allocations per frame.
template <class Frame>
void TimeFrames(benchmark::State& state, eng::SdlBackend& backend, Frame&& frame) {
    Uint8 pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    std::chrono::steady_clock::duration submit{}, queued{};
    int n = 0;
    const auto whole = [&] {
        const auto start = std::chrono::steady_clock::now();
        frame(n++);
        queued = std::chrono::steady_clock::now() - start;
        SDL_RenderFlush(backend.renderer());
        submit = std::chrono::steady_clock::now() - start;
        // Reading a pixel waits for the frame to be finished.
        SDL_RenderReadPixels(backend.renderer(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
        backend.Present();
    };
    for (int i = 0; i < 60; ++i) whole();  // uploads, glyphs, layouts, the still room
    backend.FinishSprites();
    std::vector<double> times, submits, queues;
    times.reserve(1 << 16);
    submits.reserve(1 << 16);
    queues.reserve(1 << 16);
    const auto mark = eng::CountingAllocator::Mark();
    const int redrawsBefore = backend.world().stillRedraws();
    const std::size_t worldCallsBefore = backend.world().batch().callsSent();
    const std::size_t interfaceCallsBefore = backend.interface().batch().callsSent();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        whole();
        const auto end = std::chrono::steady_clock::now();
        if (times.size() < times.capacity()) {
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            submits.push_back(std::chrono::duration<double, std::milli>(submit).count());
            queues.push_back(std::chrono::duration<double, std::milli>(queued).count());
            allocations = eng::CountingAllocator::Since(mark);
        }
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    // The whole frame until the driver has finished it, and our part: the draw calls until they
    // are handed to the driver.
    state.counters["median_ms"] = median(times);
    state.counters["submit_ms"] = median(submits);
    // Of that, the part before the driver is handed the queued commands at the end (SDL
    // queues them; only changes of target in between hand them over earlier).
    state.counters["queue_ms"] = median(queues);
    state.counters["allocs_per_frame"] =
        times.empty() ? 0.0 : static_cast<double>(allocations) / static_cast<double>(times.size());
    state.counters["drawn"] = backend.world().drawnCount();
    // Sprites taken from the room's kept picture, and how often it was drawn while timed.
    state.counters["still"] = backend.world().stillDrawnCount();
    state.counters["still_redraws"] = backend.world().stillRedraws() - redrawsBefore;
    // Geometry calls per frame for the world's sprites, particles, lines and glows, and for
    // the interface's images and texts.
    const double frames = std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["world_calls"] =
        static_cast<double>(backend.world().batch().callsSent() - worldCallsBefore) / frames;
    state.counters["interface_calls"] =
        static_cast<double>(backend.interface().batch().callsSent() - interfaceCallsBefore) /
        frames;
}

std::unique_ptr<eng::SdlBackend> OpenOffscreen(benchmark::State& state) {
    if (!eng::SdlBackend::VideoDriverChosen()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto backend = std::make_unique<eng::SdlBackend>();
    if (!backend->Open("bench", 1920, 1080, true)) {
        state.SkipWithError("no offscreen renderer");
        return nullptr;
    }
    state.SetLabel(backend->rendererName());
    return backend;
}

void BM_DrawHeavyFrame(benchmark::State& state) {
    auto backend = OpenOffscreen(state);
    if (!backend) return;
    HeavyScene heavy;
    TimeFrames(state, *backend, [&](int n) {
        for (eng::Transform* t : heavy.moving) t->SetLocalRotation(t->localRotation() + 3.0f);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d", n % 100);
        heavy.clock->SetText(digits);
        heavy.scene.Step(1.0f / 60.0f);
        backend->Draw(heavy.scene);
    });
}
BENCHMARK(BM_DrawHeavyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The game's own scene 25 s into a game (the creatures out, the HUD up), drawn again and again.
void BM_DrawGameScene(benchmark::State& state) {
    auto backend = OpenOffscreen(state);
    if (!backend) return;
    eng::Random::InitState(3);
    eng::Scene scene;
    content::BuildScene(scene);
    GameEvents::StartTheGame();
    for (int i = 0; i < 25 * 60; ++i) scene.Step(1.0f / 60.0f);
    TimeFrames(state, *backend, [&](int) { backend->Draw(scene); });
}
BENCHMARK(BM_DrawGameScene)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
