#include <benchmark/benchmark.h>

#include "content/SceneParts.h"
#include "platform/render/SpriteLibrary.h"

namespace {

// Painting every sprite of the game, as a backend does once at start-up.
void BM_PaintCatalogue(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        content::RegisterSprites();
        bytes = 0;
        for (const auto& sprite : eng::SpriteLibrary::all()) bytes += sprite->image().rgba.size();
    }
    state.counters["sprites"] = static_cast<double>(eng::SpriteLibrary::all().size());
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
    eng::SpriteLibrary::Clear();
}
BENCHMARK(BM_PaintCatalogue)->Unit(benchmark::kMillisecond);

// Painting the launch logo alone: on a first start the first frame waits for it.
void BM_PaintLaunchLogo(benchmark::State& state) {
    content::RegisterSprites();
    const eng::Sprite& logo = eng::SpriteLibrary::Get("ui.logo");
    for (auto _ : state) benchmark::DoNotOptimize(logo.Paint());
    eng::SpriteLibrary::Clear();
}
BENCHMARK(BM_PaintLaunchLogo)->Unit(benchmark::kMillisecond);

}  // namespace
