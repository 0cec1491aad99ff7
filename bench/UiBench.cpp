/*
 * Measures pointer handling and the drawing walk on one crowded interface. Each benchmark builds
 * its own BusyInterface; the first sends it press, drag and release events for two fingers, while
 * the other two walk its graphics with a visitor that adds up what it reads. The two walks differ
 * in who works out the rectangles: the walk hands them over in one, and the visitor asks each
 * graphic in the other.
 */
#include <benchmark/benchmark.h>

#include "platform/camera/Screen.h"
#include "platform/core/Scene.h"
#include "platform/testing/CountingAllocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"

namespace {

// Six canvases of 20 images, buttons and texts each (more than the game shows at once), a
// fire button on the front one and an aim slider.
struct BusyInterface {
    // Declared first, because the initialiser of input creates an object in it.
    eng::Scene scene;
    eng::UiInput& input = scene.CreateObject("eventSystem").AddComponent<eng::UiInput>();
    eng::Button* fire = nullptr;
    BusyInterface();
};

BusyInterface::BusyInterface() {
    eng::Screen::Set(1920, 1080);
    eng::Screen::SetSafeArea({0, 0, 1920, 1080});
    eng::GameObject* front = nullptr;
    for (int c = 0; c < 6; ++c) {
        auto& canvas = scene.CreateObject("canvas").AddComponent<eng::Canvas>();
        // The last canvas, with order 5, ends up as front and so receives the fire button and the
        // slider.
        canvas.sortOrder = c;
        front = &canvas.gameObject();
        for (int i = 0; i < 20; ++i) {
            auto& go = scene.CreateObject("w", front);
            // Positions do not depend on the canvas, so the widgets lie six deep. In a row they
            // step by 40 and are 35 wide, which leaves gaps of 5.
            go.AddComponent<eng::UiImage>().Anchor({0, 0}, {i * 40.0f, 600}, {35, 35});
            // Odd places only: 10 buttons a canvas, 60 in all before the fire button.
            if (i % 2) go.AddComponent<eng::Button>();
            scene.CreateObject("label", &go).AddComponent<eng::Text>().Stretch();
        }
    }
    auto& fireGo = scene.CreateObject("fire", front);
    fireGo.AddComponent<eng::UiImage>().Anchor({1, 0}, {-100, 100}, {200, 200});
    fire = &fireGo.AddComponent<eng::Button>();
    auto& aimGo = scene.CreateObject("aim", front);
    aimGo.AddComponent<eng::UiImage>().Anchor({0, 0}, {100, 100}, {60, 600});
    auto& aim = aimGo.AddComponent<eng::Slider>();
    aim.direction = eng::Slider::Direction::BottomToTop;
    scene.Wake();
}

// Two fingers press, drag and release: fire and aim.
void BM_PointerEventsOverABusyInterface(benchmark::State& state) {
    BusyInterface ui;
    auto& input = ui.input;
    int shots = 0;
    ui.fire->onPointerDown = [&shots] { ++shots; };
    const auto mark = eng::CountingAllocator::Mark();
    float y = 0;
    for (auto _ : state) {
        input.PointerDown(1, {1820, 880});
        input.PointerDown(2, {130, 900});
        input.PointerMove(2, {130, 700 - y});
        input.PointerUp(1, {1820, 880});
        input.PointerUp(2, {130, 700 - y});
        // y climbs from 0 to 501 and starts over, so the drag ends between 700 and 199 and differs
        // from one iteration to the next.
        y = y > 500 ? 0 : y + 1;
    }
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
    // Five pointer events an iteration, so the rate is per event.
    state.SetItemsProcessed(state.iterations() * 5);
    benchmark::DoNotOptimize(shots);
}
BENCHMARK(BM_PointerEventsOverABusyInterface);

// The backend's drawing walk over the same interface, reading every rect and colour.
void BM_DrawWalkOverABusyInterface(benchmark::State& state) {
    BusyInterface ui;
    struct Sum {
        float total = 0;
        void Draw(const eng::Graphic& g, const eng::Widget::Rect& r) {
            // Fixed arrays on the stack, so the visitor's buffers add nothing to the allocation
            // count.
            eng::Vec2 points[eng::UiImage::kMaxFanPoints], uvs[eng::UiImage::kMaxFanPoints];
            if (const auto* image = dynamic_cast<const eng::UiImage*>(&g))
                total += static_cast<float>(image->FillFan(r, points, uvs));
            total += r.x + g.DrawColor().a;
        }
        void PushClip(const eng::Widget::Rect&) {}
        void PopClip() {}
    } sum;
    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) eng::UiDrawOrder::Visit(ui.scene, sum);
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
    // Keeps the compiler from dropping the sums, and with them the reads being timed.
    benchmark::DoNotOptimize(sum.total);
}
BENCHMARK(BM_DrawWalkOverABusyInterface);

// The same walk with a visitor that lays out every graphic itself (WorldRect).
void BM_DrawWalkLayingOutEachGraphic(benchmark::State& state) {
    BusyInterface ui;
    struct Sum {
        float total = 0;
        void Draw(const eng::Graphic& g) {
            eng::Vec2 points[eng::UiImage::kMaxFanPoints], uvs[eng::UiImage::kMaxFanPoints];
            if (const auto* image = dynamic_cast<const eng::UiImage*>(&g))
                total += static_cast<float>(image->FillFan(points, uvs));
            total += g.WorldRect().x + g.DrawColor().a;
        }
        void PushClip(const eng::Widget::Rect&) {}
        void PopClip() {}
    } sum;
    for (auto _ : state) eng::UiDrawOrder::Visit(ui.scene, sum);
    benchmark::DoNotOptimize(sum.total);
}
BENCHMARK(BM_DrawWalkLayingOutEachGraphic);

}  // namespace
