#include <benchmark/benchmark.h>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/testing/CountingAllocator.h"
#include "platform/ui/Text.h"
#include "results/GameOverScreen.h"

namespace {

constexpr std::int64_t kMaxFrames = 60 * 60;

bool ChoicesOffered() {
    const GameOverScreen& screen = *GameOverScreen::_gameOverScreen;
    return screen.playAgainText->gameObject().activeSelf();
}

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
    // The game ends with a reward to count, the results come and the choices are offered.
    void LoseAndWaitForTheChoices() {
        GameManager::_gameManager->timeSurvived = 100.0f;
        GameManager::_gameManager->GameOver();
        backend.RunUntil(ChoicesOffered, kMaxFrames);
    }
};

// One frame with the results screen up and the choices offered, in the slowed-down time
// after a game.
void BM_ResultsScreenFrame(benchmark::State& state) {
    PlayingScene s;
    s.LoseAndWaitForTheChoices();
    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) s.backend.RunFrames(1);
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
}
BENCHMARK(BM_ResultsScreenFrame);

// A whole round between two games on the headless backend: the game over, the results with
// the reward count, play again, the fades and the reset, and the opening until play begins
// (about 1500 frames).
void BM_RoundFromGameOverToTheNextGame(benchmark::State& state) {
    PlayingScene s;
    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) {
        s.LoseAndWaitForTheChoices();
        GameOverScreen::_gameOverScreen->PlayAgain();
        s.backend.RunUntil([] { return GameManager::_gameManager->gameBeingPlayed; }, kMaxFrames);
    }
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
}
BENCHMARK(BM_RoundFromGameOverToTheNextGame)->Unit(benchmark::kMillisecond);

}  // namespace
