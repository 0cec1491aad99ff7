#include <benchmark/benchmark.h>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "core/ObjectPoolManager.h"
#include "enemies/Enemy.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/testing/CountingAllocator.h"
#include "player/ParticleController.h"

namespace {

// One frame of the built scene with ten creatures walking (animated, bobbing, breathing) and
// as many blood bursts as the argument playing without pause (12: the whole pool; 0 shows the
// creatures' own share). The creatures' target is far beyond the left edge, so they never arrive
// however long the benchmark runs.
void BM_TenEnemiesWalkingAndTwelveEffects(benchmark::State& state) {
    eng::Log::SetLevel(eng::Log::Level::Error);
    eng::Time::Reset();
    eng::Scene scene;
    content::BuildScene(scene);
    eng::HeadlessBackend backend(scene);
    GameManager& game = *GameManager::_gameManager;
    ObjectPoolManager& pool = *ObjectPoolManager::_objectPoolManager;
    eng::GameObject& farAway = scene.CreateObject("Far target");
    farAway.transform().SetPosition({-1.0e6f, 0.0f});
    GlobalData::_globalData->mainCharTransform = &farAway.transform();
    // A frame of play: the launch is over and a game has started (the spawners then find the
    // cap reached).
    backend.RunSeconds(10.0);
    GameEvents::StartTheGame();
    backend.RunUntil([&] { return game.gameBeingPlayed; }, 1000);

    game.enemiesCap = 10;
    for (int i = 0; i < 10; ++i) pool.UseAndActivateBasicEnemy();
    for (int i = 0; i < state.range(0); ++i) {
        ParticleController* burst = pool.bloodExplosionPsControllers[i];
        burst->particles->main.looping = true;
        burst->MoveToPositionAndPlay({0.0f, 0.0f});
    }
    backend.RunSeconds(2.0);  // every animator and effect in its steady state

    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) backend.RunFrames(1);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(eng::CountingAllocator::Since(mark)),
                           benchmark::Counter::kAvgIterations);
    state.counters["enemies"] = game.enemiesSpawned;
    eng::Time::Reset();
    eng::Log::SetLevel(eng::Log::Level::Info);
}
BENCHMARK(BM_TenEnemiesWalkingAndTwelveEffects)->Arg(12)->Arg(0);

}  // namespace
