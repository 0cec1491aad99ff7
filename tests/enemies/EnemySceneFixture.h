#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "content/SceneBuilder.h"
#include "content/WorldLayout.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "core/ObjectPoolManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAnims.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"

// The real scene on the headless backend, one frame after waking (every behaviour started),
// with helpers to bring enemies out and hit them.
class EnemySceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::SetTimeScale(1.0f);
        eng::Random::InitState(1234);
        refs = content::BuildScene(scene);
        gm = GameManager::_gameManager;
        gd = GlobalData::_globalData;
        pool = ObjectPoolManager::_objectPoolManager;
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gd, nullptr);
        ASSERT_NE(pool, nullptr);
        if (!gd->mainCharTransform) {
            // Without a character in the scene, enemies still need a target.
            eng::GameObject& standIn = scene.CreateObject("Player stand-in");
            standIn.transform().SetPosition(layout::kPlayerFeet);
            gd->mainCharTransform = &standIn.transform();
        }
        // Creatures come out in play, seen through the gameplay framing (the menu's framing
        // on the chamber reaches past where they appear).
        gd->SetActiveCamera(1);
        backend.RunFrames(1);
    }

    void TearDown() override { eng::Time::SetTimeScale(1.0f); }

    int CountOut() const {
        int out = 0;
        for (const Enemy* e : pool->basicEnemies) out += !e->readyToRespawn;
        for (const Enemy* e : pool->basicEnemiesUSD) out += !e->readyToRespawn;
        return out;
    }

    // Brings the basic enemy under the cursor out (raising the cap if needed) and returns it.
    Enemy& SpawnBasic() {
        Enemy* next = pool->basicEnemies[pool->basicEnemyCurrentCount];
        EXPECT_TRUE(next->readyToRespawn);
        if (gm->enemiesSpawned >= gm->enemiesCap) gm->enemiesCap = gm->enemiesSpawned + 1;
        pool->UseAndActivateBasicEnemy();
        EXPECT_FALSE(next->readyToRespawn);
        return *next;
    }

    Enemy& SpawnUsd() {
        Enemy* next = pool->basicEnemiesUSD[pool->basicEnemyUSDCurrentCount];
        EXPECT_TRUE(next->readyToRespawn);
        if (gm->enemiesSpawned >= gm->enemiesCap) gm->enemiesCap = gm->enemiesSpawned + 1;
        pool->UseAndActivateBasicEnemyUSD();
        EXPECT_FALSE(next->readyToRespawn);
        return *next;
    }

    static void Hit(Enemy& enemy, int damage, int hitType) {
        GameEvents::HitAnEnemy(&enemy.gameObject(), damage, hitType, enemy.goTransform->position());
    }

    // Runs until the enemy has arrived at its target (or a minute has passed).
    bool WalkToTarget(Enemy& enemy) {
        return backend.RunUntil([&] { return enemy.reachedTarget; }, 60 * 60);
    }

    eng::Scene scene;
    eng::HeadlessBackend backend{scene};
    content::SceneRefs refs;
    GameManager* gm = nullptr;
    GlobalData* gd = nullptr;
    ObjectPoolManager* pool = nullptr;
};
