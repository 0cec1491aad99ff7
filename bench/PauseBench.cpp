#include <benchmark/benchmark.h>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/testing/CountingAllocator.h"
#include "ui/GarbageCollectionController.h"
#include "ui/PauseGame.h"

namespace {

constexpr std::int64_t kMaxFrames = 60 * 60;

// A scene with a game being played.
struct PlayingScene {
    eng::Scene scene;
    eng::HeadlessBackend backend{scene};
    PlayingScene() {
        eng::Time::Reset();
        content::BuildScene(scene);
        GameEvents::StartTheGame();
        backend.RunUntil([] { return GameManager::_gameManager->gameBeingPlayed; }, kMaxFrames);
    }
    ~PlayingScene() { eng::Time::Reset(); }
};

// Pausing and resuming a game, with a frame of each: the hub raises, the canvases, the audio
// and the memory clean-up pass.
void BM_PauseAndResume(benchmark::State& state) {
    PlayingScene s;
    PauseGame& pause = *PauseGame::_pauseGameMenu;
    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) {
        pause.PauseTheGame();
        s.backend.RunFrames(1);
        pause.UnpauseTheGame();
        s.backend.RunFrames(1);
    }
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
}
BENCHMARK(BM_PauseAndResume)->Unit(benchmark::kMicrosecond);

// One frame with the game paused behind the pause menu.
void BM_PausedFrame(benchmark::State& state) {
    PlayingScene s;
    PauseGame::_pauseGameMenu->PauseTheGame();
    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) s.backend.RunFrames(1);
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
}
BENCHMARK(BM_PausedFrame)->Unit(benchmark::kMicrosecond);

// The memory clean-up pass alone.
void BM_MemoryCleanUp(benchmark::State& state) {
    PlayingScene s;
    for (auto _ : state) GarbageCollectionController::TriggerGarbageCollection();
}
BENCHMARK(BM_MemoryCleanUp)->Unit(benchmark::kMicrosecond);

}  // namespace
