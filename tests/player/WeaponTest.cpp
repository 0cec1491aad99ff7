/*
 * Checks what a shot hits, what it deals and when that is reported, first on bare test targets and
 * then on enemies from the pool. A tap fires the active weapon, the report follows 0.05 s later,
 * and the fixture's hub records it in shots.hits for the tests to read. The first group switches
 * off the scene's own colliders so that just the test's targets can be hit. The second keeps them,
 * and sweeps the aim to find out which parts of an enemy a shot can reach.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "content/WorldLayout.h"
#include "enemies/Enemy.h"
#include "platform/physics/Physics2D.h"
#include "player/BulletTrailsController.h"

namespace {

using testing_game::PlayerFixture;

class WeaponTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlaying());
        // Targets have to be made after this call, or their colliders would be switched off with
        // the rest.
        ClearTheRange();
        ASSERT_TRUE(backend.RunUntil([this] { return changer().canFireWeapon; }, 60));
    }
    // One shot, and the hit report that follows it 0.05 s later.
    void ShootAndWait() {
        Tap();
        backend.RunSeconds(0.1);
    }
};

struct LegsCase {
    int damage;
    int dealt;
};

class LegsDamageTest : public WeaponTest, public ::testing::WithParamInterface<LegsCase> {};

TEST_P(LegsDamageTest, LegsHitsAreScaledAndRoundedHalfToEven) {
    weapon(kPistol).damage = GetParam().damage;
    eng::GameObject& enemy = Target("EnemyLegs", 5.0f);
    ShootAndWait();
    ASSERT_EQ(shots.hits.size(), 1u);
    EXPECT_EQ(shots.hits[0].victim, &enemy);
    EXPECT_EQ(shots.hits[0].damage, GetParam().dealt);
    EXPECT_EQ(shots.hits[0].kind, 0);
    EXPECT_EQ(game->enemiesHit, 1);
}

// Legs take 0.65 of the damage, and a half goes to the even neighbour: 50 gives 32.5 and so 32, 30
// gives 19.5 and so 20, 90 gives 58.5 and so 58.
INSTANTIATE_TEST_SUITE_P(Multiplier, LegsDamageTest,
                         ::testing::Values(LegsCase{100, 65}, LegsCase{50, 32}, LegsCase{30, 20},
                                           LegsCase{90, 58}));

TEST_F(WeaponTest, BodyHitsDealTheFullDamageAtTheHitPoint) {
    eng::GameObject& enemy = Target("EnemyBody", 6.0f);
    ShootAndWait();
    ASSERT_EQ(shots.hits.size(), 1u);
    EXPECT_EQ(shots.hits[0].victim, &enemy);
    EXPECT_EQ(shots.hits[0].damage, weapon(kPistol).damage);
    EXPECT_EQ(shots.hits[0].kind, 1);
    // The target's box is 0.02 wide, so its near face lies about 0.01 before its centre, within
    // the tolerance.
    EXPECT_NEAR(shots.hits[0].point.x, enemy.transform().position().x, 0.02f);
}

TEST_F(WeaponTest, TheHitIsReportedFiftyMillisecondsAfterTheShot) {
    Target("EnemyBody", 6.0f);
    Tap();
    // Tap has already run one frame; this first look must still come before the 0.05 s are over,
    // and the second one after.
    backend.RunSeconds(0.02);
    EXPECT_TRUE(shots.hits.empty());
    backend.RunSeconds(0.05);
    EXPECT_EQ(shots.hits.size(), 1u);
}

TEST_F(WeaponTest, ShotgunHitsAreKindTwoOnLegsAndBody) {
    ASSERT_NO_FATAL_FAILURE(Give(kShotgun));
    const int damage = weapon(kShotgun).damage;
    eng::GameObject& legs = Target("EnemyLegs", 4.0f);
    ShootAndWait();
    // The legs would stand in front of the next target at the same distance, so they go first; the
    // wait then lets the shotgun fire again.
    legs.SetActive(false);
    backend.RunSeconds(weapon(kShotgun).fireRate);
    Target("EnemyBody", 4.0f);
    ShootAndWait();
    ASSERT_EQ(shots.hits.size(), 2u);
    EXPECT_EQ(shots.hits[0].kind, 2);
    EXPECT_EQ(shots.hits[0].damage, 162);  // 162.5 goes to the even neighbour
    EXPECT_EQ(shots.hits[1].kind, 2);
    EXPECT_EQ(shots.hits[1].damage, damage);
}

TEST_F(WeaponTest, SceneryCountsTheShotButNoHit) {
    for (const char* layer : {"ShootableEnviro", "Destructible"}) {
        eng::GameObject& scenery = Target(layer, 5.0f);
        // The count runs on through the loop, so each layer is compared with the value just before
        // its own shot.
        const int fired = game->bulletsFired;
        ShootAndWait();
        EXPECT_EQ(game->bulletsFired, fired + 1) << layer;
        EXPECT_EQ(game->enemiesHit, 0) << layer;
        EXPECT_TRUE(shots.hits.empty()) << layer;
        scenery.SetActive(false);
        backend.RunSeconds(weapon(kPistol).fireRate);
    }
}

TEST_F(WeaponTest, APartThatDiesBeforeTheReportReportsNothing) {
    eng::GameObject& enemy = Target("EnemyBody", 5.0f);
    Tap();
    // The shot has already met the part on its old layer, as Tap runs a frame. Changing the layer
    // before the report is due shows that the report looks at the part again and drops the hit.
    enemy.transform().GetChild(0)->gameObject().SetLayer(
        eng::PhysicsLayers::NameToLayer("EnemyDead"));
    backend.RunSeconds(0.1);
    EXPECT_TRUE(shots.hits.empty());
    EXPECT_EQ(game->enemiesHit, 0);
}

TEST_F(WeaponTest, TrailsOnlyBeyondNineAndAHalfUnits) {
    const struct {
        float distance;
        int trails;
    } cases[] = {{9.4f, 0}, {9.6f, 1}};
    for (const auto& c : cases) {
        eng::GameObject& target = Target("EnemyBody", c.distance);
        // The cursor moves on by one for a trail drawn, so its change across the shot counts the
        // trails: none at 9.4, one at 9.6.
        const int cursor = TrailCursor();
        ShootAndWait();
        EXPECT_EQ(TrailCursor() - cursor, c.trails) << c.distance;
        target.SetActive(false);
        backend.RunSeconds(weapon(kPistol).fireRate);
    }
}

TEST_F(WeaponTest, AMissDrawsATrailOfTheFullRange) {
    ObjectPoolManager& pool = *ObjectPoolManager::_objectPoolManager;
    // Long enough to reach the end of the range and wait there.
    for (BulletTrailsController* trail : pool.bulletTrailsControllers) trail->trailLifespan = 2.0f;
    const Weapon& pistol = weapon(kPistol);
    const eng::Vec2 start = pistol.weaponTransform->position();
    const eng::Vec2 end =
        start + (pistol.aimTransform->position() - start).Normalized() * pistol.range;
    // Read before the shot, the cursor is the index of the trail that the shot will take, which is
    // how it is found again below.
    const int cursor = TrailCursor();
    Tap();
    EXPECT_EQ(TrailCursor(), cursor + 1);
    backend.RunSeconds(1.0);
    const eng::Vec2 at =
        pool.bulletTrailsControllers[static_cast<std::size_t>(cursor)]->bulletTransform->position();
    EXPECT_NEAR(at.x, end.x, 0.01f);
    EXPECT_NEAR(at.y, end.y, 0.01f);
    EXPECT_EQ(game->bulletsFired, 1);
}

}  // namespace

namespace {

class RealEnemyTest : public testing_game::PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlaying());
        ObjectPoolManager& pool = *ObjectPoolManager::_objectPoolManager;
        pool.UseAndActivateBasicEnemy();
        // If several enemies are out of the pool, the last one in the list is kept.
        for (Enemy* e : pool.basicEnemies)
            if (e->isOutOfPool()) enemy = e;
        ASSERT_NE(enemy, nullptr);
    }
    // Stands the enemy at x with its feet on a lane, as big as that lane makes it.
    void Place(float x, int lane) {
        // An enemy that kept walking would leave its spot during the frame that LayerHitAt runs.
        enemy->isMoving = false;
        enemy->goTransform->SetPosition({x, layout::kLaneFeetY[lane]});
        enemy->goTransform->SetLocalScale(layout::kLaneScale[lane]);
    }
    // What a shot with this aim would hit first.
    int LayerHitAt(float aim) {
        GameEvents::AimSliderUpdate(aim);
        // The new aim needs a frame to reach the aim transform, from which the ray's direction is
        // taken.
        backend.RunFrames(1);
        const Weapon& pistol = weapon(kPistol);
        const eng::Vec2 start = pistol.weaponTransform->position();
        const auto hit =
            eng::Physics2D::Raycast(scene, start, pistol.aimTransform->position() - start,
                                    pistol.range, data->gunfireLayerMask);
        return hit ? hit.gameObject()->layer() : -1;
    }
    Enemy* enemy = nullptr;
};

TEST_F(RealEnemyTest, AShotAtAPooledEnemyHurtsThatEnemy) {
    ASSERT_TRUE(backend.RunUntil([this] { return changer().canFireWeapon; }, 60));
    // Walk the aim until a shot would meet the creature, then shoot.
    float aim = 0.0f;
    for (; aim <= 1.0f; aim += 0.02f) {
        Place(-1.0f, 1);
        if (LayerHitAt(aim) == data->enemyBodyLayerIndex) break;
    }
    // An aim above 1 means the sweep ended without meeting the body, so there is nothing to shoot
    // at.
    ASSERT_LE(aim, 1.0f);
    const float before = enemy->health;
    // LayerHitAt ran a frame since the last placing, so the enemy is put back before the real
    // shot.
    Place(-1.0f, 1);
    Tap();
    backend.RunSeconds(0.1);
    ASSERT_EQ(shots.hits.size(), 1u);
    EXPECT_EQ(shots.hits[0].victim, &enemy->gameObject());
    EXPECT_LT(enemy->health, before);
}

// Legs and bodies stand at different heights in every lane, so the aim decides which is hit,
// near the player and far from it.
TEST_F(RealEnemyTest, TheAimReachesLegsAndBodiesInEveryLane) {
    for (int lane = 0; lane < layout::kLaneCount; ++lane) {
        for (float x : {-3.0f, 2.0f, 8.0f}) {
            bool legs = false, body = false;
            // About a hundred aims are tried for each spot. Legs and body may be met at different
            // aims, so each flag stays set once it is true.
            for (float aim = 0.0f; aim <= 1.0f; aim += 0.01f) {
                Place(x, lane);
                const int layer = LayerHitAt(aim);
                legs = legs || layer == data->enemyLegsLayerIndex;
                body = body || layer == data->enemyBodyLayerIndex;
            }
            EXPECT_TRUE(legs) << "lane " << lane << " at " << x;
            EXPECT_TRUE(body) << "lane " << lane << " at " << x;
        }
    }
}

}  // namespace

namespace {

// Wall attackers walk the catwalk towards the crack above the player: the top of the aim must
// reach them for most of that walk, not only where they come in.
TEST_F(RealEnemyTest, TheAimReachesWallAttackersAlongTheCatwalk) {
    ObjectPoolManager& pool = *ObjectPoolManager::_objectPoolManager;
    pool.UseAndActivateBasicEnemyUSD();
    Enemy* attacker = nullptr;
    for (Enemy* e : pool.basicEnemiesUSD)
        if (e->isOutOfPool()) attacker = e;
    ASSERT_NE(attacker, nullptr);
    attacker->isMoving = false;
    for (float x : {8.0f, 4.0f, 0.0f, -2.0f}) {
        bool hit = false;
        // Legs or body will do here, so the sweep stops at the first aim that meets either. The
        // attacker is placed anew for each aim, because LayerHitAt lets a frame pass.
        for (float aim = 0.0f; aim <= 1.0f && !hit; aim += 0.01f) {
            attacker->goTransform->SetPosition({x, layout::kCatwalkY});
            attacker->goTransform->SetLocalScale(layout::kUsdScale);
            const int layer = LayerHitAt(aim);
            hit = layer == data->enemyLegsLayerIndex || layer == data->enemyBodyLayerIndex;
        }
        EXPECT_TRUE(hit) << "wall attacker at x " << x;
    }
}

}  // namespace
