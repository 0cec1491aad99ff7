/*
 * Checks the pace of the basic enemy spawner by counting the enemies out after set stretches of
 * simulated time. Each test starts it with BeginTheGameplay, which spawns one enemy at once, then
 * reads the count just before and just after a tick is due.
 */
#include <gtest/gtest.h>

#include "EnemySceneFixture.h"
#include "enemies/EnemySpawner.h"

namespace {

class EnemySpawnerTest : public EnemySceneFixture {
  protected:
    void SetUp() override {
        EnemySceneFixture::SetUp();
        basicSpawner = scene.Find("Enemy Spawner")->GetComponent<EnemySpawner>();
        ASSERT_NE(basicSpawner, nullptr);
        // Only the basic spawner, at a fixed pace of exactly one second.
        scene.Find("USD Enemy Spawner")->SetActive(false);
        gd->minTimeBetweenEnemySpawns = gd->maxTimeBetweenEnemySpawns = 1.0f;
        // Ten is more than these tests ever bring out, so the cap matters only where a test lowers
        // it.
        gm->enemiesCap = 10;
        gm->gameBeingPlayed = true;
    }

    EnemySpawner* basicSpawner = nullptr;
};

TEST_F(EnemySpawnerTest, SpawnsAtOnceThenEveryIntervalAndASecondStartChangesNothing) {
    GameEvents::BeginTheGameplay();
    EXPECT_TRUE(basicSpawner->isSpawningEnemies);
    EXPECT_EQ(gm->enemiesSpawned, 1);  // on the very frame gameplay begins
    GameEvents::BeginTheGameplay();
    EXPECT_EQ(gm->enemiesSpawned, 1);
    // One second of countdown (and a frame) per tick.
    backend.RunSeconds(0.95);
    EXPECT_EQ(gm->enemiesSpawned, 1);
    backend.RunSeconds(0.1);
    EXPECT_EQ(gm->enemiesSpawned, 2);
    backend.RunSeconds(2.1);
    // About 3.15 seconds have passed, so ticks at roughly 1, 2 and 3 seconds add three to the
    // first enemy.
    EXPECT_EQ(gm->enemiesSpawned, 4);
}

TEST_F(EnemySpawnerTest, TheCountdownStopsWhilePaused) {
    GameEvents::BeginTheGameplay();
    eng::Time::SetTimeScale(0.0f);
    backend.RunSeconds(10.0);
    EXPECT_EQ(gm->enemiesSpawned, 1);
    eng::Time::SetTimeScale(1.0f);
    // The ten paused seconds counted for nothing, so a full interval is still needed.
    backend.RunSeconds(1.1);
    EXPECT_EQ(gm->enemiesSpawned, 2);
}

TEST_F(EnemySpawnerTest, AtTheCapATickIsLostNotQueued) {
    gm->enemiesCap = 1;
    GameEvents::BeginTheGameplay();
    backend.RunSeconds(0.5);
    gm->enemiesCap = 2;  // room again half way through the interval
    backend.RunSeconds(0.4);
    // At 0.9 seconds the new room has not brought an enemy out early; the regular tick near 1.0
    // does.
    EXPECT_EQ(gm->enemiesSpawned, 1);
    backend.RunSeconds(0.2);
    EXPECT_EQ(gm->enemiesSpawned, 2);
}

TEST_F(EnemySpawnerTest, NoRequestsOnceTheGameIsOverAndReadyForTheNextGame) {
    GameEvents::BeginTheGameplay();
    backend.RunSeconds(0.5);
    gm->gameBeingPlayed = false;
    backend.RunSeconds(3.0);
    EXPECT_EQ(gm->enemiesSpawned, 1);
    // The spawner clears its own flag when the game ends, which lets the next BeginTheGameplay
    // spawn at once. The first enemy was never reset, so the count goes from 1 to 2.
    EXPECT_FALSE(basicSpawner->isSpawningEnemies);
    gm->gameBeingPlayed = true;
    GameEvents::BeginTheGameplay();
    EXPECT_EQ(gm->enemiesSpawned, 2);
}

}  // namespace
