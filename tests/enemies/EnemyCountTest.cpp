#include <gtest/gtest.h>

#include <vector>

#include "EnemySceneFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/CountingAllocator.h"

namespace {

class EnemyCountTest : public EnemySceneFixture {
  protected:
    std::vector<Enemy*> AllEnemies() const {
        std::vector<Enemy*> all = pool->basicEnemies;
        all.insert(all.end(), pool->basicEnemiesUSD.begin(), pool->basicEnemiesUSD.end());
        return all;
    }
};

// Every enemy gives its count back on OnResetEverything before GameManager clears the count;
// in the other order the count would end below zero. Enemies that went through whole lives
// (spawned, killed, parked, spawned again) keep their place in the hub's lists.
TEST_F(EnemyCountTest, EnemiesResetBeforeTheGameManager) {
    for (int round = 0; round < 3; ++round) {
        gm->enemiesCap = 10;
        Enemy& a = SpawnBasic();
        SpawnBasic();
        SpawnUsd();
        backend.RunSeconds(1.0);
        Hit(a, 250, 1);  // bursts, back after the respawn wait
        backend.RunSeconds(2.5);
        SpawnBasic();
        ASSERT_EQ(gm->enemiesSpawned, 3);
        GameEvents::ResetTheGame();
        EXPECT_EQ(gm->enemiesSpawned, 0) << "round " << round;
        EXPECT_EQ(CountOut(), 0);
        backend.RunSeconds(0.5);
    }
}

TEST_F(EnemyCountTest, ResettingParkedEnemiesChangesNothing) {
    gm->enemiesCap = 10;
    SpawnBasic();
    SpawnBasic();
    GameEvents::GrenadeBlastFinished();  // every enemy resets, the parked ones too
    EXPECT_EQ(gm->enemiesSpawned, 0);
    for (Enemy* e : AllEnemies()) e->ResetEnemy();
    EXPECT_EQ(gm->enemiesSpawned, 0);
    // The cap still holds afterwards.
    gm->enemiesCap = 2;
    for (int i = 0; i < 5; ++i) pool->UseAndActivateBasicEnemy();
    EXPECT_EQ(gm->enemiesSpawned, 2);
    EXPECT_EQ(CountOut(), 2);
}

// Ten minutes of play with random hits and kills, grenades now and then, games lost and
// started again. Enemies out are those activated and not yet back in the pool (not ready to
// respawn). A blast marks the parked ones as not ready too, so while it lasts the enemies out
// are those of the set seen before it that have not come back yet.
TEST_F(EnemyCountTest, TheCountMatchesTheEnemiesOutOverTenMinutesOfPlay) {
    const std::vector<Enemy*> all = AllEnemies();
    std::vector<bool> outBeforeBlast(all.size());
    auto outNow = [&](bool blast) {
        int out = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            out += !all[i]->readyToRespawn && (!blast || outBeforeBlast[i]);
        return out;
    };
    auto startGame = [&] {
        GameEvents::StartTheGame();
        ASSERT_TRUE(backend.RunUntil([&] { return gm->gameBeingPlayed; }, 10 * 60));
    };
    startGame();
    int blastFramesLeft = -1;
    int kills = 0, grenades = 0, games = 1;
    const long long frames = 10LL * 60 * 60;
    for (long long frame = 0; frame < frames; ++frame) {
        backend.RunFrames(1);
        const int expected = outNow(blastFramesLeft >= 0);
        ASSERT_EQ(gm->enemiesSpawned, expected) << "frame " << frame;
        ASSERT_LE(gm->enemiesSpawned, gm->enemiesCap) << "frame " << frame;
        ASSERT_GE(gm->enemiesSpawned, 0);

        if (blastFramesLeft > 0 && --blastFramesLeft == 0) {
            GameEvents::GrenadeBlastFinished();
            gm->throwingGrenade = false;
            blastFramesLeft = -1;
            ASSERT_EQ(gm->enemiesSpawned, 0);
            continue;
        }
        if (!gm->gameBeingPlayed) {
            // Lost: give the end a moment, then reset and play again, as the game-over screen
            // would.
            backend.RunSeconds(1.0);
            GameEvents::ResetTheGame();
            eng::Time::SetTimeScale(1.0f);
            ASSERT_EQ(gm->enemiesSpawned, 0);
            ASSERT_EQ(outNow(false), 0);
            startGame();
            ++games;
            continue;
        }
        if (blastFramesLeft >= 0) continue;
        // Keep the player alive most of the time so that games last.
        gm->playerIsInvincible = eng::Random::Range(0, 10) != 0;
        if (eng::Random::Range(0, 2400) == 0) {
            for (std::size_t i = 0; i < all.size(); ++i)
                outBeforeBlast[i] = !all[i]->readyToRespawn;
            gm->UsedGrenade();
            GameEvents::GrenadeBlastImpact();
            blastFramesLeft = 60;
            ++grenades;
            continue;
        }
        if (eng::Random::Range(0, 20) != 0) continue;
        Enemy* target = all[eng::Random::Range(0, static_cast<int>(all.size()))];
        if (target->readyToRespawn || target->isDead) continue;
        static constexpr int kTypes[] = {0, 1, 2, 4};
        const int type = kTypes[eng::Random::Range(0, 4)];
        Hit(*target, eng::Random::Range(20, 300), type);
        kills += target->isDead;
    }
    EXPECT_GT(kills, 100);
    EXPECT_GT(grenades, 0);
    RecordProperty("games", games);
}

// Once a first game has started, play allocates nothing: spawns, walks, hits, stuns, deaths,
// bursts, ash, trails, blasts and the enemies' return to the pool all reuse what the scene made.
TEST_F(EnemyCountTest, PlayAllocatesNothing) {
    const std::vector<Enemy*> all = AllEnemies();
    GameEvents::StartTheGame();
    ASSERT_TRUE(backend.RunUntil([&] { return gm->gameBeingPlayed; }, 10 * 60));
    gm->playerIsInvincible = true;
    auto play = [&](int seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            backend.RunFrames(1);
            gm->playerIsInvincible = true;
            if (frame % 600 == 300) {
                gm->UsedGrenade();
                GameEvents::GrenadeBlastImpact();
            }
            if (frame % 600 == 360) {
                GameEvents::GrenadeBlastFinished();
                gm->throwingGrenade = false;
            }
            pool->UseAndActivateBulletTrail({-6.0f, -1.5f}, {12.0f, -1.0f});
            if (frame % 7 != 0) continue;
            Enemy* target = all[eng::Random::Range(0, static_cast<int>(all.size()))];
            if (target->readyToRespawn || target->isDead) continue;
            static constexpr int kTypes[] = {0, 1, 2, 4};
            Hit(*target, eng::Random::Range(20, 300), kTypes[eng::Random::Range(0, 4)]);
        }
    };
    play(30);  // every kind of moment once, before counting
    ASSERT_TRUE(gm->gameBeingPlayed);
    const auto mark = eng::CountingAllocator::Mark();
    play(60);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    EXPECT_TRUE(gm->gameBeingPlayed);
}

}  // namespace
