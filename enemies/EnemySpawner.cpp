/*
 * Runs one spawning routine per game: OnBeginGameplay starts it, and it spawns, waits a random
 * interval and repeats until the game is no longer being played. isSpawningEnemies keeps a second
 * routine from starting beside it.
 */
#include "enemies/EnemySpawner.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "enemies/IEnemySpawnType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void EnemySpawner::Awake() {
    IEnemySpawner = gameObject().GetComponent<IEnemySpawnType>();
    if (!IEnemySpawner)
        eng::Log::Error("spawner '%s' has no spawn type", gameObject().name().c_str());
}

void EnemySpawner::OnEnable() {
    GameEvents::OnBeginGameplay.Subscribe<&EnemySpawner::StartSpawning>(this);
}

void EnemySpawner::OnDisable() {
    GameEvents::OnBeginGameplay.Unsubscribe<&EnemySpawner::StartSpawning>(this);
    // Disabling stops the routine with the object; a later game starts a fresh one.
    isSpawningEnemies = false;
}

void EnemySpawner::StartSpawning() {
    if (isSpawningEnemies || !IEnemySpawner) return;
    isSpawningEnemies = true;
    StartRoutine(SpawnEnemies());
}

// The first enemy comes at once, before any wait. The game state is read only between waits, so
// after a game ends the routine lingers until its current interval is over.
eng::Routine EnemySpawner::SpawnEnemies() {
    for (;;) {
        const GameManager* gm = GameManager::_gameManager;
        if (!gm || !gm->gameBeingPlayed) {
            isSpawningEnemies = false;
            co_await eng::NextFrame{};
            co_return;
        }
        IEnemySpawner->SpawnAnEnemyType();
        const GlobalData* gd = GlobalData::_globalData;
        float interval =
            gd ? eng::Random::Range(gd->minTimeBetweenEnemySpawns, gd->maxTimeBetweenEnemySpawns)
               : 0.0f;
        co_await eng::CountDown{interval};
        // Without GlobalData the interval is 0, and this wait still keeps spawns at least a frame
        // apart.
        co_await eng::NextFrame{};
    }
}
