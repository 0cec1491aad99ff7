#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "player/BulletTrailsController.h"

namespace {

using testing_game::PlayerFixture;

class WeaponTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlaying());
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
    EXPECT_NEAR(shots.hits[0].point.x, enemy.transform().position().x, 0.02f);
}

TEST_F(WeaponTest, TheHitIsReportedFiftyMillisecondsAfterTheShot) {
    Target("EnemyBody", 6.0f);
    Tap();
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
