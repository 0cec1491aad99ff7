#include <benchmark/benchmark.h>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/testing/CountingAllocator.h"

namespace {

// One frame of play in the built scene: the game clock, difficulty, score tick and streak
// window, plus whatever else the scene runs each frame.
void BM_FrameOfPlay(benchmark::State& state) {
    eng::Time::Reset();
    eng::Scene scene;
    content::BuildScene(scene);
    eng::HeadlessBackend backend(scene);
    GameEvents::StartTheGame();
    backend.RunUntil([] { return GameManager::_gameManager->gameBeingPlayed; }, 1000);
    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) {
        // Keep the clock and the difficulty within their ranges however long it runs.
        if (GameManager::_gameManager->timeSurvived > 3000.0f)
            GameManager::_gameManager->timeSurvived = 0.0f;
        backend.RunFrames(1);
    }
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
    eng::Time::Reset();
}
BENCHMARK(BM_FrameOfPlay);

}  // namespace
