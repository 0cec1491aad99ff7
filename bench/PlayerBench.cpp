#include <benchmark/benchmark.h>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ObjectPoolManager.h"
#include "enemies/Enemy.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/testing/CountingAllocator.h"
#include "player/ChangeWeaponManager.h"
#include "player/FireButtonBehaviour.h"
#include "player/Weapon.h"

namespace {

// A frame of play with the assault rifle held on full fire into a crowd of ten enemies: rays,
// hit reports, blood, trails, flashes, shakes, recoil and reload animations, ammunition texts,
// and the creatures walking, flinching and attacking.
void BM_FrameFiringTheRifleAtTenEnemies(benchmark::State& state) {
    eng::Time::Reset();
    eng::Scene scene;
    const content::SceneRefs refs = content::BuildScene(scene);
    eng::HeadlessBackend backend(scene);
    GameManager& game = *GameManager::_gameManager;
    ChangeWeaponManager& changer = *ChangeWeaponManager::_changeWeaponManager;
    ObjectPoolManager& pool = *ObjectPoolManager::_objectPoolManager;
    Weapon& rifle = *changer.weapons[1];

    GameEvents::StartTheGame();
    backend.RunUntil([&] { return game.gameBeingPlayed; }, 1000);
    changer.UpdateWeaponType(1);
    backend.RunSeconds(0.6);
    refs.fireButton->OnFireButtonPressed();
    // Ten out at once, too tough to die, so that they walk in and stay in the line of fire; the
    // aim sweeps over the lanes so that legs and bodies are hit.
    auto keepUp = [&](int frame) {
        game.enemiesCap = 10;
        game.playerHealthStatus = 1000000;
        if (game.enemiesSpawned < 10) pool.UseAndActivateBasicEnemy();
        for (Enemy* enemy : pool.basicEnemies)
            if (enemy->isOutOfPool()) enemy->health = 1.0e9f;
        if (rifle.needsToReload) GameEvents::ReloadWeapon();
        if (!refs.fireButton->isFiring) refs.fireButton->OnFireButtonPressed();
        rifle.clipsRemaining = 3;
        GameEvents::AimSliderUpdate(0.2f + 0.6f * static_cast<float>(frame % 240) / 240.0f);
        if (game.timeSurvived > 3000.0f) game.timeSurvived = 0.0f;
    };
    // Warm-up: every pool, routine frame and animation binding in use once.
    for (int frame = 0; frame < 600; ++frame) {
        keepUp(frame);
        backend.RunFrames(1);
    }
    const int hitsBefore = game.enemiesHit;
    const auto mark = eng::CountingAllocator::Mark();
    int frame = 0;
    for (auto _ : state) {
        keepUp(frame++);
        backend.RunFrames(1);
    }
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
    state.counters["hits"] = static_cast<double>(game.enemiesHit - hitsBefore);
    eng::Time::Reset();
}
BENCHMARK(BM_FrameFiringTheRifleAtTenEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace
