#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EnemySceneFixture.h"
#include "enemies/EnemyAudioController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// What the hub carried during a test: scores and shouts, in order.
struct HubLog {
    std::vector<int> scores;
    std::vector<int> shouts;

    static void Score(void* self, int points) {
        static_cast<HubLog*>(self)->scores.push_back(points);
    }
    static void Shout(void* self, int kind) { static_cast<HubLog*>(self)->shouts.push_back(kind); }
    HubLog() {
        GameEvents::OnScoreUpdate.Subscribe(this, &Score);
        GameEvents::OnMakeAnnouncement.Subscribe(this, &Shout);
    }
    ~HubLog() {
        GameEvents::OnScoreUpdate.Unsubscribe(this, &Score);
        GameEvents::OnMakeAnnouncement.Unsubscribe(this, &Shout);
    }
};

class EnemyTest : public EnemySceneFixture {
  protected:
    static bool AnimBool(Enemy& e, const char* name) { return e._enemyAnims->anims->GetBool(name); }
};

// ---- kills -------------------------------------------------------------------------------

struct KillCase {
    const char* name;
    int firstDamage;  // 0: the lethal hit comes at full health
    int firstType;
    int lethalDamage;
    int lethalType;
    int score;
    int shout;
    bool oneShot;
    const char* deathBool;  // nullptr: an effect instead of a death clip
};

class KillRulesTest : public EnemyTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillRulesTest, KillTypeScoreAndShoutFollowTheLethalHit) {
    const KillCase& c = GetParam();
    HubLog log;
    Enemy& enemy = SpawnBasic();
    backend.RunFrames(1);
    if (c.firstDamage > 0) Hit(enemy, c.firstDamage, c.firstType);
    ASSERT_FALSE(enemy.isDead);
    log.shouts.clear();
    Hit(enemy, c.lethalDamage, c.lethalType);

    EXPECT_TRUE(enemy.isDead);
    ASSERT_EQ(log.scores.size(), 1u);
    EXPECT_EQ(log.scores[0], c.score);
    EXPECT_EQ(log.shouts, std::vector<int>{c.shout});
    EXPECT_EQ(gm->enemiesKilled, 1);
    EXPECT_EQ(gm->oneShotKillCount, c.oneShot ? 1 : 0);
    if (c.deathBool) {
        EXPECT_TRUE(AnimBool(enemy, c.deathBool));
        EXPECT_FALSE(enemy.beingReset);
    } else {
        EXPECT_TRUE(enemy.beingReset);  // burst or ash: back to the pool after the wait
        EXPECT_FALSE(enemy._enemyAnims->enemySprites.front()->enabled);
    }
    // Dead: no further hit counts.
    Hit(enemy, 500, 1);
    EXPECT_EQ(log.scores.size(), 1u);
    EXPECT_EQ(gm->enemiesKilled, 1);
}

INSTANTIATE_TEST_SUITE_P(Kills, KillRulesTest,
                         ::testing::Values(
                             // From 250 in one hit: a one-shot kill whatever part or weapon...
                             KillCase{"OneShotLegs", 0, 0, 250, 0, 350, 2, true, nullptr},
                             KillCase{"OneShotBody", 0, 0, 400, 1, 350, 2, true, nullptr},
                             KillCase{"OneShotShotgun", 0, 0, 260, 2, 350, 2, true, nullptr},
                             // ...but never by flame.
                             KillCase{"FlameFromFull", 0, 0, 250, 4, 200, 0, false, nullptr},
                             // An enemy already hurt dies by the kind of its last hit.
                             KillCase{"HurtThenLegs", 100, 1, 150, 0, 100, 0, false, "deathFwd"},
                             KillCase{"HurtThenBody", 100, 0, 150, 1, 200, 0, false, "deathFwd"},
                             KillCase{"HurtThenShotgun", 100, 2, 150, 2, 200, 0, false, "deathBwd"},
                             KillCase{"HurtThenFlame", 10, 4, 240, 4, 200, 0, false, nullptr}),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                             return info.param.name;
                         });

TEST_F(EnemyTest, HitsForOthersParkedOrDeadEnemiesAreIgnored) {
    HubLog log;
    Enemy& parked = *pool->basicEnemies.back();
    Hit(parked, 500, 1);
    EXPECT_EQ(parked.health, 250.0f);
    Enemy& a = SpawnBasic();
    Enemy& b = SpawnBasic();
    GameEvents::HitAnEnemy(&a.gameObject(), 40, 1, {});
    EXPECT_EQ(a.health, 210.0f);
    EXPECT_EQ(b.health, 250.0f);
    EXPECT_TRUE(log.scores.empty());
}

TEST_F(EnemyTest, CloseCallOnlyForEnemiesThatHadArrived) {
    Enemy& attacker = SpawnBasic();
    ASSERT_TRUE(WalkToTarget(attacker));
    Enemy& walker = SpawnBasic();
    backend.RunFrames(2);
    Hit(walker, 250, 1);
    EXPECT_EQ(gm->lastDitchKillCount, 0);
    Hit(attacker, 250, 1);
    EXPECT_EQ(gm->lastDitchKillCount, 1);
}

// The death clips end the life: a fall forward (drawn in front of the character while it
// falls) returns the enemy to the pool at its end; being thrown back ends in a burst, and the
// enemy returns two seconds after it.
TEST_F(EnemyTest, DeathClipsSendTheEnemyBackToThePool) {
    const int falling = eng::SortingLayers::NameToID("FallingEnemies");
    const int enemies = eng::SortingLayers::NameToID("Enemies");
    Enemy& forward = SpawnBasic();
    Enemy& thrown = SpawnBasic();
    backend.RunSeconds(1.0);
    Hit(forward, 100, 0);
    Hit(forward, 200, 0);
    Hit(thrown, 100, 2);
    Hit(thrown, 200, 2);
    backend.RunSeconds(0.3);
    EXPECT_EQ(forward._enemyAnims->enemySprites.front()->sortingLayerID, falling);
    EXPECT_EQ(thrown._enemyAnims->enemySprites.front()->sortingLayerID, enemies);
    EXPECT_TRUE(thrown._enemyAnims->enemySprites.front()->enabled);
    backend.RunSeconds(0.4);
    EXPECT_TRUE(thrown.beingReset);  // burst at the end of its flight
    EXPECT_FALSE(thrown._enemyAnims->enemySprites.front()->enabled);
    EXPECT_FALSE(forward.readyToRespawn);
    backend.RunSeconds(0.6);
    EXPECT_TRUE(forward.readyToRespawn);  // its clip has ended
    EXPECT_EQ(forward._enemyAnims->enemySprites.front()->sortingLayerID, enemies);
    EXPECT_FALSE(thrown.readyToRespawn);
    backend.RunSeconds(1.5);
    EXPECT_TRUE(thrown.readyToRespawn);
    EXPECT_EQ(gm->enemiesSpawned, 0);
}

// The attack clip's blow hurts the player once per bite while a game is on, never while the
// player is invincible.
TEST_F(EnemyTest, TheBiteHurtsThePlayerUnlessInvincible) {
    gm->gameBeingPlayed = true;
    Enemy& enemy = SpawnBasic();
    ASSERT_TRUE(WalkToTarget(enemy));
    gm->playerIsInvincible = true;
    backend.RunSeconds(2.0);
    EXPECT_EQ(gm->playerHealthStatus, 3);
    gm->playerIsInvincible = false;
    ASSERT_TRUE(backend.RunUntil([&] { return gm->playerHealthStatus < 3; }, 60));
    EXPECT_EQ(gm->playerHealthStatus, 2);
    gm->playerIsInvincible = false;  // whatever the character's own recovery time
    backend.RunSeconds(0.8);         // a bite takes 0.9 s
    EXPECT_EQ(gm->playerHealthStatus, 2);
    gm->playerIsInvincible = false;
    backend.RunSeconds(0.15);
    EXPECT_EQ(gm->playerHealthStatus, 1);
}

// Blows of several attackers within the same couple of frames cost one heart: the protection
// starts with the blow that lands, before the hurt clip marks its window.
TEST_F(EnemyTest, BlowsInTheSameFramesCostOneHeart) {
    Enemy& first = SpawnBasic();
    Enemy& second = SpawnBasic();
    Enemy& third = SpawnBasic();
    ASSERT_TRUE(WalkToTarget(first));
    ASSERT_TRUE(WalkToTarget(second));
    ASSERT_TRUE(WalkToTarget(third));
    gm->gameBeingPlayed = true;  // from here on their blows count
    for (int gapFrames : {0, 1}) {
        SCOPED_TRACE(gapFrames);
        gm->playerIsInvincible = false;
        const int before = gm->playerHealthStatus;
        first._enemyAnims->TriggerPlayerDamage();
        second._enemyAnims->TriggerPlayerDamage();
        backend.RunFrames(gapFrames);
        third._enemyAnims->TriggerPlayerDamage();
        EXPECT_EQ(gm->playerHealthStatus, before - 1);
        EXPECT_TRUE(gm->playerIsInvincible);
    }
}

// ---- walking and stuns ---------------------------------------------------------------------

// Sent back to the pool in the middle of its fall (a blast end, a reset), an enemy still lives
// its next life: it walks in, bites, and can die again.
TEST_F(EnemyTest, AnEnemyParkedWhileFallingBitesInItsNextLife) {
    gm->gameBeingPlayed = true;
    const int slot = pool->basicEnemyCurrentCount;
    Enemy& enemy = SpawnBasic();
    backend.RunSeconds(1.0);
    Hit(enemy, 100, 1);
    Hit(enemy, 200, 1);
    backend.RunFrames(2);
    ASSERT_TRUE(enemy._enemyAnims->anims->IsInState("deathFwd"));
    GameEvents::GrenadeBlastFinished();
    ASSERT_TRUE(enemy.readyToRespawn);

    pool->basicEnemyCurrentCount = slot;
    ASSERT_EQ(&SpawnBasic(), &enemy);
    backend.RunFrames(1);
    EXPECT_FALSE(enemy._enemyAnims->anims->IsInState("deathFwd"));
    ASSERT_TRUE(WalkToTarget(enemy));
    EXPECT_TRUE(backend.RunUntil([&] { return gm->playerHealthStatus < 3; }, 120));
}

TEST_F(EnemyTest, TheTargetIsFixedWhenTheWalkStarts) {
    Enemy& enemy = SpawnBasic();
    const float targetX = gd->mainCharTransform->position().x;
    backend.RunFrames(1);
    gd->mainCharTransform->SetPosition({8.0f, 0.0f});  // the player moves away
    ASSERT_TRUE(WalkToTarget(enemy));
    EXPECT_NEAR(enemy.goTransform->position().x, targetX + enemy.attackRangeDistance, 0.1f);
    EXPECT_EQ(enemy.goTransform->position().y, enemy.posDefault.y);
    backend.RunFrames(1);
    EXPECT_TRUE(AnimBool(enemy, "isAttacking"));
}

TEST_F(EnemyTest, AStunHoldsTheWalkForTwoSecondsAndANewHitRestartsIt) {
    Enemy& enemy = SpawnBasic();
    backend.RunSeconds(1.0);
    Hit(enemy, 20, 0);
    EXPECT_TRUE(enemy.gotShot);
    const float stoppedAt = enemy.goTransform->position().x;
    backend.RunSeconds(1.5);
    EXPECT_EQ(enemy.goTransform->position().x, stoppedAt);
    Hit(enemy, 20, 1);  // restarts the full two seconds
    backend.RunSeconds(1.9);
    EXPECT_TRUE(enemy.gotShot);
    EXPECT_EQ(enemy.goTransform->position().x, stoppedAt);
    backend.RunSeconds(0.2);
    EXPECT_FALSE(enemy.gotShot);
    backend.RunSeconds(0.5);
    EXPECT_LT(enemy.goTransform->position().x, stoppedAt);  // walks on
}

TEST_F(EnemyTest, AFlameHitNeitherStunsNorBleeds) {
    Enemy& enemy = SpawnBasic();
    backend.RunFrames(2);
    const int splats = pool->bloodSplatPsCurrentCount;
    const float x = enemy.goTransform->position().x;
    Hit(enemy, 10, 4);
    EXPECT_FALSE(enemy.gotShot);
    EXPECT_EQ(pool->bloodSplatPsCurrentCount, splats);
    backend.RunFrames(2);
    EXPECT_LT(enemy.goTransform->position().x, x);
    Hit(enemy, 10, 0);
    EXPECT_NE(pool->bloodSplatPsCurrentCount, splats);
}

TEST_F(EnemyTest, AnAttackerHitStopsAttackingForTheStunThenAttacksAgain) {
    Enemy& enemy = SpawnBasic();
    ASSERT_TRUE(WalkToTarget(enemy));
    backend.RunFrames(1);
    ASSERT_TRUE(AnimBool(enemy, "isAttacking"));
    Hit(enemy, 20, 1);
    EXPECT_FALSE(AnimBool(enemy, "isAttacking"));
    backend.RunSeconds(2.1);
    EXPECT_TRUE(AnimBool(enemy, "isAttacking"));
}

// Each life draws a secondary colour from the shared tints and a size around its lane's depth.
TEST_F(EnemyTest, EachLifeLooksDifferentOnItsLanesDepth) {
    for (int life = 0; life < 3; ++life) {
        for (Enemy* e : pool->basicEnemies) {
            int lane = 0;
            while (e->posDefault.y != layout::kLaneFeetY[lane]) ++lane;
            const float size = e->goTransform->lossyScale() / layout::kLaneScale[lane];
            EXPECT_GE(size, 0.85f - 1e-5f);
            EXPECT_LE(size, 1.1f + 1e-5f);
        }
        for (Enemy* e : pool->basicEnemiesUSD) {
            const float size = e->goTransform->lossyScale() / layout::kUsdScale;
            EXPECT_GE(size, 0.85f - 1e-5f);
            EXPECT_LE(size, 1.1f + 1e-5f);
        }
        const eng::Color spikes = pool->basicEnemies[0]
                                      ->gameObject()
                                      .FindChild("Spikes")
                                      ->GetComponent<eng::SpriteRenderer>()
                                      ->color;
        EXPECT_NE(std::find(gd->enemyRandomColours.begin(), gd->enemyRandomColours.end(), spikes),
                  gd->enemyRandomColours.end());
        for (Enemy* e : pool->basicEnemies) e->ResetEnemy();
    }
}

// ---- difficulty ----------------------------------------------------------------------------

TEST_F(EnemyTest, EachDifficultyStepSpeedsUpAndAResetRestoresTheSpeedOnly) {
    Enemy& enemy = *pool->basicEnemies[0];
    const float base = enemy.moveSpeed;
    for (int i = 0; i < 3; ++i) GameEvents::DifficultyIncreaser();
    EXPECT_FLOAT_EQ(enemy.moveSpeed, base + 0.6f);
    EXPECT_FLOAT_EQ(enemy.animSpeedMultiplier,
                    static_cast<float>(std::nearbyint(1000.0 / (base + 0.6f)) / 1000.0));
    EXPECT_NEAR(enemy.speedRandomizerMin, 0.675f, 1e-5f);
    for (int i = 0; i < 10; ++i) GameEvents::DifficultyIncreaser();
    EXPECT_NEAR(enemy.speedRandomizerMin, 0.525f, 1e-4f);  // stops once at 0.55 or below

    GameEvents::ResetTheGame();
    EXPECT_EQ(enemy.moveSpeed, base);
    EXPECT_FLOAT_EQ(enemy.animSpeedMultiplier,
                    static_cast<float>(std::nearbyint(1000.0 / base) / 1000.0));
    EXPECT_NEAR(enemy.speedRandomizerMin, 0.525f, 1e-4f);
}

// ---- the grenade ---------------------------------------------------------------------------

TEST_F(EnemyTest, AGrenadeKillsOnlyLivingEnemiesOnScreenAndEveryoneReturnsAtBlastEnd) {
    HubLog log;
    Enemy& onScreen = SpawnBasic();
    backend.RunSeconds(4.0);  // well inside the view by now
    Enemy& dying = SpawnBasic();
    backend.RunSeconds(4.0);
    Hit(dying, 100, 1);
    Hit(dying, 200, 1);  // falling forward, not yet back in the pool
    ASSERT_TRUE(dying.isDead);
    Enemy& offScreen = SpawnBasic();  // still beyond the right edge
    backend.RunFrames(1);
    ASSERT_TRUE(onScreen._enemyAnims->enemySprites.front()->isVisible());
    ASSERT_FALSE(offScreen._enemyAnims->enemySprites.front()->isVisible());
    log.scores.clear();
    const int kills = gm->enemiesKilled;

    gm->UsedGrenade();
    GameEvents::GrenadeBlastImpact();
    EXPECT_EQ(log.scores, std::vector<int>{350});
    EXPECT_EQ(gm->enemiesKilled, kills + 1);
    EXPECT_FALSE(onScreen._enemyAnims->enemySprites.front()->enabled);
    for (Enemy* e : pool->basicEnemies) EXPECT_TRUE(e->isDead);
    backend.RunSeconds(0.5);
    EXPECT_EQ(gm->enemiesKilled, kills + 1);  // the dying one is not killed twice

    GameEvents::GrenadeBlastFinished();
    gm->throwingGrenade = false;
    for (Enemy* e : pool->basicEnemies) EXPECT_TRUE(e->readyToRespawn);
    EXPECT_EQ(gm->enemiesSpawned, 0);
    EXPECT_EQ(log.scores.size(), 1u);
}

// Parked by the blast's end while still walking in (off screen, so the blast spared them),
// enemies of both kinds stop breathing: a parked enemy makes no sound.
TEST_F(EnemyTest, EnemiesParkedAtTheBlastEndAreSilent) {
    gm->gameBeingPlayed = true;
    Enemy& basic = SpawnBasic();
    Enemy& usd = SpawnUsd();
    backend.RunSeconds(0.5);
    for (Enemy* e : {&basic, &usd}) {
        const eng::AudioSource& voice = *e->_enemyAudio->enemyVocalsSource;
        ASSERT_TRUE(voice.isPlaying() && voice.loop) << e->gameObject().name();
    }
    gm->UsedGrenade();
    GameEvents::GrenadeBlastFinished();
    gm->throwingGrenade = false;
    backend.RunFrames(1);
    for (Enemy* e : {&basic, &usd}) {
        ASSERT_TRUE(e->readyToRespawn);
        EXPECT_FALSE(e->_enemyAudio->enemyVocalsSource->isPlaying()) << e->gameObject().name();
    }
}

}  // namespace
