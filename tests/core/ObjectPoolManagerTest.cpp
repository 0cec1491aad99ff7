/*
 * Checks how the pool hands out enemies, blood effects and bullet trails that were made
 * beforehand, walking a cursor through each fixed list instead of creating objects. The tests work
 * in the scene given by the fixture, drive the pool through its UseAndActivate calls and then
 * compare the cursors, the readyToRespawn flags and the game manager's enemiesSpawned count.
 * Spawning depends on state in the game manager, such as enemiesCap and throwingGrenade, so that
 * state has to be set before the calls. The last test is a long run that follows sprite sorting
 * orders as enemies come and go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "../enemies/EnemySceneFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "player/ParticleController.h"

namespace {

class ObjectPoolManagerTest : public EnemySceneFixture {};

TEST_F(ObjectPoolManagerTest, MakesEveryEnemyAndEffectOnceWhenTheSceneWakes) {
    EXPECT_EQ(static_cast<int>(pool->basicEnemies.size()), pool->numOfBasicEnemies);
    EXPECT_EQ(static_cast<int>(pool->basicEnemiesUSD.size()), pool->numOfBasicEnemiesUSD);
    EXPECT_EQ(pool->bloodSplatPsControllers.size(), 12u);
    EXPECT_EQ(pool->bloodExplosionPsControllers.size(), 12u);
    EXPECT_EQ(pool->ashesVfxPsControllers.size(), 12u);
    EXPECT_EQ(pool->bulletTrailsControllers.size(), 6u);
    // The two enemy lists differ in canEscapeThroughCrack: false throughout the basic list, true
    // throughout the USD one.
    for (const Enemy* e : pool->basicEnemies) {
        EXPECT_TRUE(e->readyToRespawn);
        EXPECT_FALSE(e->canEscapeThroughCrack);
    }
    for (const Enemy* e : pool->basicEnemiesUSD) EXPECT_TRUE(e->canEscapeThroughCrack);
    EXPECT_EQ(gm->enemiesSpawned, 0);
}

TEST_F(ObjectPoolManagerTest, AtTheCapNothingSpawnsAndTheCursorStays) {
    // The cap is shared by both kinds: with two basic enemies out, a USD request is refused as
    // well.
    gm->enemiesCap = 2;
    pool->UseAndActivateBasicEnemy();
    pool->UseAndActivateBasicEnemy();
    ASSERT_EQ(gm->enemiesSpawned, 2);
    // Read after the two spawns that are allowed, so the comparison below covers just the refused
    // calls. A refused call must not use up a slot.
    const int cursor = pool->basicEnemyCurrentCount;
    pool->UseAndActivateBasicEnemy();
    pool->UseAndActivateBasicEnemyUSD();
    EXPECT_EQ(gm->enemiesSpawned, 2);
    EXPECT_EQ(CountOut(), 2);
    EXPECT_EQ(pool->basicEnemyCurrentCount, cursor);
    EXPECT_EQ(pool->basicEnemyUSDCurrentCount, 0);
}

TEST_F(ObjectPoolManagerTest, NothingSpawnsDuringAGrenadeThrow) {
    // The throw blocks a spawn before the cursor moves, so slot 0 is still the next one to be
    // used.
    gm->throwingGrenade = true;
    pool->UseAndActivateBasicEnemy();
    pool->UseAndActivateBasicEnemyUSD();
    EXPECT_EQ(gm->enemiesSpawned, 0);
    EXPECT_EQ(CountOut(), 0);
    EXPECT_EQ(pool->basicEnemyCurrentCount, 0);
}

TEST_F(ObjectPoolManagerTest, ABusySlotCostsTheTick) {
    gm->enemiesCap = 100;
    const int size = static_cast<int>(pool->basicEnemies.size());
    Enemy& first = SpawnBasic();
    // Return every enemy but the first, then bring the cursor back round to it.
    for (int i = 1; i < size; ++i) SpawnBasic();
    // Slot 0 is left out on purpose. One spawn above and size - 1 in the loop move the cursor size
    // steps, which wraps it to 0, where the one busy enemy sits.
    for (int i = 1; i < size; ++i) pool->basicEnemies[i]->ResetEnemy();
    ASSERT_EQ(pool->basicEnemyCurrentCount, 0);
    ASSERT_FALSE(first.readyToRespawn);
    // Taken after the resets, so the checks below don't depend on what returning an enemy does to
    // the count.
    const int out = gm->enemiesSpawned;

    pool->UseAndActivateBasicEnemy();
    EXPECT_EQ(gm->enemiesSpawned, out);  // others are free, but this tick is lost
    EXPECT_EQ(pool->basicEnemyCurrentCount, 1);
    // The lost tick still moved the cursor to 1, and slot 1 was returned above, so this call
    // succeeds.
    pool->UseAndActivateBasicEnemy();
    EXPECT_EQ(gm->enemiesSpawned, out + 1);
    EXPECT_FALSE(pool->basicEnemies[1]->readyToRespawn);
}

TEST_F(ObjectPoolManagerTest, TheThirteenthSplatReusesTheFirst) {
    std::vector<eng::Vec2> where;
    for (int i = 0; i < 13; ++i) {
        where.push_back({static_cast<float>(i), 1.0f});
        pool->UseAndActivateBloodSplatParticle(where.back());
    }
    ParticleController* first = pool->bloodSplatPsControllers[0];
    // Twelve controllers serve thirteen requests, so request 12 lands on index 12 % 12 = 0 and
    // moves that splat from (0, 1) to (12, 1). Controller 1 keeps its first position, and the
    // cursor ends on 1.
    EXPECT_EQ(first->particlesTransform->position(), where[12]);
    EXPECT_EQ(pool->bloodSplatPsControllers[1]->particlesTransform->position(), where[1]);
    EXPECT_EQ(pool->bloodSplatPsCurrentCount, 1);
}

TEST_F(ObjectPoolManagerTest, ResetPutsTheCursorsBackToTheStart) {
    gm->enemiesCap = 100;
    // Every cursor checked below is first moved off 0; otherwise the zeros after the reset would
    // prove nothing.
    SpawnBasic();
    SpawnUsd();
    pool->UseAndActivateBloodSplatParticle({});
    pool->UseAndActivateBloodExplosionParticle({});
    pool->UseAndActivateBulletTrail({}, {1, 0});
    GameEvents::ResetTheGame();
    EXPECT_EQ(pool->basicEnemyCurrentCount, 0);
    EXPECT_EQ(pool->basicEnemyUSDCurrentCount, 0);
    EXPECT_EQ(pool->bloodSplatPsCurrentCount, 0);
    EXPECT_EQ(pool->bloodExplosionPsCurrentCount, 0);
    EXPECT_EQ(pool->bulletTrailsCurrentCount, 0);
}

TEST_F(ObjectPoolManagerTest, ASecondPoolDestroysItself) {
    eng::GameObject& extra = scene.CreateObject("Second pool");
    extra.AddComponent<ObjectPoolManager>();
    scene.Wake();
    // The fixture's pool already holds the static instance when the second one wakes, so the
    // newcomer removes its whole object and leaves that pointer alone.
    EXPECT_EQ(scene.Find("Second pool"), nullptr);
    EXPECT_EQ(ObjectPoolManager::_objectPoolManager, pool);
}

// The bump grows by 10 a spawn for the whole run. Started close to its bound, 100 000 spawns
// with enemies of every age out keep every order valid and the newest enemy of each lane in
// front of the older ones of that lane.
TEST_F(ObjectPoolManagerTest, SpriteOrdersStayValidOverAHundredThousandSpawns) {
    gm->enemiesCap = 1000;
    // Starting 7000 steps of 10 below the limit makes the run cross it early, with most of the
    // 100000 spawns still to come.
    pool->basicEnemiesSpriteBump = ObjectPoolManager::kSpriteBumpLimit - 10 * 7000;
    const int size = static_cast<int>(pool->basicEnemies.size());
    // A slot index says nothing about age once the cursor has wrapped, so age is kept as the spawn
    // number. The value -1 marks an enemy that is back in the pool.
    std::vector<long long> spawnedAt(size, -1);  // spawn number of each enemy out
    auto laneOf = [](const Enemy* e) { return e->posDefault.y; };
    // An enemy is drawn with several sprites, so it lies wholly in front of another only when its
    // lowest order is above the other's highest. If the older one spans 20 to 28, the newer one
    // must start at 29 or more.
    auto topOrder = [](const Enemy* e) {
        int top = INT_MIN;
        for (const eng::SpriteRenderer* s : e->_enemyAnims->enemySprites)
            top = std::max(top, s->sortingOrder);
        return top;
    };
    auto bottomOrder = [](const Enemy* e) {
        int bottom = INT_MAX;
        for (const eng::SpriteRenderer* s : e->_enemyAnims->enemySprites)
            bottom = std::min(bottom, s->sortingOrder);
        return bottom;
    };
    int renormalisations = 0;
    for (long long spawn = 0; spawn < 100000; ++spawn) {
        // Free the slot under the cursor (the oldest life), and now and then a random other.
        const int cursor = pool->basicEnemyCurrentCount;
        // A busy slot would cost the call its spawn and trip the assertion after it, so the slot
        // is emptied first.
        if (!pool->basicEnemies[cursor]->readyToRespawn) {
            pool->basicEnemies[cursor]->ResetEnemy();
            spawnedAt[cursor] = -1;
        }
        // Returning enemies at random leaves gaps, so those still out have uneven ages. The slot
        // under the cursor is passed over because it has just been freed.
        if (eng::Random::Range(0, 4) == 0) {
            const int other = eng::Random::Range(0, size);
            if (other != cursor && !pool->basicEnemies[other]->readyToRespawn) {
                pool->basicEnemies[other]->ResetEnemy();
                spawnedAt[other] = -1;
            }
        }
        const int bumpBefore = pool->basicEnemiesSpriteBump;
        pool->UseAndActivateBasicEnemy();
        ASSERT_FALSE(pool->basicEnemies[cursor]->readyToRespawn);
        spawnedAt[cursor] = spawn;
        // A spawn normally raises the bump, so a lower value after the call shows that the orders
        // were renormalised during it.
        if (pool->basicEnemiesSpriteBump < bumpBefore) ++renormalisations;
        ASSERT_LE(pool->basicEnemiesSpriteBump, ObjectPoolManager::kSpriteBumpLimit);

        // Comparing all pairs is costly, so it is done on every 97th spawn and on each of the last
        // ten, 99990 to 99999.
        if (spawn % 97 != 0 && spawn < 99990) continue;
        for (int a = 0; a < size; ++a) {
            const Enemy* older = pool->basicEnemies[a];
            if (spawnedAt[a] < 0) continue;
            ASSERT_GT(bottomOrder(older), 0);
            for (int b = 0; b < size; ++b) {
                const Enemy* newer = pool->basicEnemies[b];
                // An enemy in the pool has -1, which is never above the older one's number, so
                // this also skips pooled enemies and the enemy itself. Orders are compared only
                // within a lane.
                if (spawnedAt[b] <= spawnedAt[a] || laneOf(newer) != laneOf(older)) continue;
                ASSERT_GT(bottomOrder(newer), topOrder(older))
                    << "spawn " << spawn << ": a newer enemy is drawn behind an older one";
            }
        }
    }
    // Without at least one drop in the bump, the run would not have tested the crossing of the
    // limit.
    EXPECT_GE(renormalisations, 1);
}

}  // namespace
