/*
 * Tests what a kill drops: a weapon, a grenade or nothing. The outcome depends on random rolls, so
 * the helpers search for a seed whose first rolls are the ones wanted, and KillWith seeds the
 * generator with it just before asking for a drop. The remaining tests cover what blocks a drop,
 * the luck booster, and a real enemy killed by a hit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "PlayerFixture.h"
#include "economy/IAPsEvents.h"
#include "enemies/Enemy.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/WeaponPopupHandler.h"

namespace {

using testing_game::PlayerFixture;

constexpr eng::Vec2 kKillPoint{3.0f, -2.0f};

// The rolls of one drop, in the order the drop makes them: the weapon roll (0 to 99) and the
// weapon pick (0 to 100), or, while no grenade is held, the grenade roll first.
struct Rolls {
    int first;
    int second;
    int third;
};

// Replays the generator from a seed. The ranges exclude their upper end, and the calls must keep
// the order the drop uses, or the seeds found would stand for other rolls. It leaves the shared
// generator advanced, so callers seed again before the drop.
Rolls RollsOf(std::uint32_t seed) {
    eng::Random::InitState(seed);
    Rolls r{};
    r.first = eng::Random::Range(0, 100);
    r.second = eng::Random::Range(0, 101);
    r.third = eng::Random::Range(0, 101);
    return r;
}

// The first seed whose rolls satisfy the predicate.
std::uint32_t SeedWhere(const std::function<bool(const Rolls&)>& wanted) {
    for (std::uint32_t seed = 1; seed < 2000000; ++seed)
        if (wanted(RollsOf(seed))) return seed;
    // Marks the test as failed but still returns a usable seed, so the caller can run on.
    ADD_FAILURE() << "no seed gives the rolls wanted";
    return 1;
}

class DropsTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlaying());
        // With a grenade held the grenade roll is skipped, so the first roll decides on a weapon
        // and the second picks it.
        game->hasGrenade = true;  // weapon rolls only, unless a test takes the grenade away
    }
    // Back to the pistol with drops open, as at the start of a game.
    void BackToThePistol() {
        // Changing to the pistol also closes drops for a time, so the flag has to be set after the
        // change, not before it.
        changer().UpdateWeaponType(kPistol);
        changer().canGetNewWeapon = true;
    }
    // A kill whose rolls come from the seed; returns the weapon in hand afterwards.
    int KillWith(std::uint32_t seed) {
        // Seeded directly before the drop; a roll made in between would shift the sequence.
        eng::Random::InitState(seed);
        changer().RandomWeaponDrop(kKillPoint);
        return changer().currentWeapon;
    }
};

// A roll equal to the chance still wins, so a chance of 5 wins on 0 to 5, six rolls in a hundred,
// and a chance of 0 still wins on one.
TEST_F(DropsTest, AChanceOfCGivesCPlusOneInAHundred) {
    for (int chance : {0, 5, 49, 98, 99}) {
        changer().weaponDropChance = chance;
        BackToThePistol();
        EXPECT_NE(KillWith(SeedWhere([&](const Rolls& r) { return r.first == chance; })), kPistol)
            << "roll " << chance << " with chance " << chance;
        // With a chance of 99 there is no losing roll to try, as the roll stops at 99.
        if (chance < 99) {
            BackToThePistol();
            EXPECT_EQ(KillWith(SeedWhere([&](const Rolls& r) { return r.first == chance + 1; })),
                      kPistol)
                << "roll " << chance + 1 << " with chance " << chance;
        }
    }
}

// The pick has 101 values: 0 to 40 is 41 shotguns, 41 to 80 is 40 rifles and 81 to 100 is 20
// flamethrowers. The cases sit on both ends of each range.
TEST_F(DropsTest, TheWeaponPickSplits41ShotgunsTo40RiflesTo20Flamethrowers) {
    changer().weaponDropChance = 99;
    const struct {
        int pick;
        int weapon;
    } cases[] = {{0, kShotgun}, {40, kShotgun},      {41, kRifle},
                 {80, kRifle},  {81, kFlamethrower}, {100, kFlamethrower}};
    for (const auto& c : cases) {
        BackToThePistol();
        EXPECT_EQ(KillWith(SeedWhere([&](const Rolls& r) { return r.second == c.pick; })), c.weapon)
            << "pick " << c.pick;
    }
}

TEST_F(DropsTest, ADroppedWeaponIsAnnouncedShownAndHeard) {
    changer().weaponDropChance = 99;
    hub.announcements.clear();
    // With a chance of 99 the weapon roll cannot fail, so any seed would do here.
    const int dropped = KillWith(1);
    ASSERT_NE(dropped, kPistol);
    EXPECT_EQ(hub.announcements, std::vector<int>{1});
    EXPECT_TRUE(changer().weaponManagerSource->isPlaying());
    const WeaponPopupHandler& popup = *changer()._weaponPopupHandler;
    // The popup's sprites are indexed by weapon number.
    EXPECT_EQ(popup.popupSprite->sprite, popup.weaponSprites[static_cast<std::size_t>(dropped)]);
    EXPECT_EQ(popup.goTransform->position(), kKillPoint);
    EXPECT_TRUE(weapon(dropped).weaponIsActive);
    EXPECT_FALSE(weapon(kPistol).weaponIsActive);
}

TEST_F(DropsTest, AGrenadeDropExcludesAWeaponDrop) {
    game->hasGrenade = false;
    changer().weaponDropChance = 99;
    changer().grenadeDropChance = 2;
    // A roll of 2 against a chance of 2 gives the grenade. The pistol stays in hand although the
    // weapon chance is 99, so the weapon roll was not acted on.
    EXPECT_EQ(KillWith(SeedWhere([](const Rolls& r) { return r.first == 2; })), kPistol);
    EXPECT_TRUE(game->hasGrenade);
    EXPECT_EQ(data->grenadeUiTransform->localScale(), 1.0f);
    EXPECT_EQ(changer()._weaponPopupHandler->popupSprite->sprite,
              &eng::SpriteLibrary::Get("weapon.grenade"));

    // A roll above the grenade chance goes on to the weapon roll.
    game->hasGrenade = false;
    EXPECT_NE(KillWith(SeedWhere([](const Rolls& r) { return r.first == 3; })), kPistol);
    EXPECT_FALSE(game->hasGrenade);
}

TEST_F(DropsTest, APickedUpWeaponYieldsGrenadesButNoOtherWeapon) {
    changer().weaponDropChance = 99;
    changer().grenadeDropChance = 99;
    changer().UpdateWeaponType(kRifle);
    // Both chances are certain, so it is the rifle in hand that stops another weapon; the second
    // kill shows that a grenade still gets through.
    EXPECT_EQ(KillWith(1), kRifle);
    game->hasGrenade = false;
    EXPECT_EQ(KillWith(1), kRifle);
    EXPECT_TRUE(game->hasGrenade);
}

TEST_F(DropsTest, NothingDropsDuringAThrow) {
    changer().weaponDropChance = 99;
    changer().grenadeDropChance = 99;
    game->hasGrenade = false;
    // Set by hand, so the drop meets the flag without a real throw having to run.
    game->throwingGrenade = true;
    EXPECT_EQ(KillWith(1), kPistol);
    EXPECT_FALSE(game->hasGrenade);
}

TEST_F(DropsTest, NothingDropsForTwoSecondsAfterASpentWeaponUntilAReset) {
    changer().weaponDropChance = 99;
    changer().grenadeDropChance = 99;
    game->hasGrenade = false;
    changer().UpdateWeaponType(kRifle);
    // The rifle's last round is spent: the pistol comes back and drops wait.
    changer().UpdateWeaponType(kPistol);
    backend.RunSeconds(1.9);
    EXPECT_EQ(KillWith(1), kPistol);
    EXPECT_FALSE(game->hasGrenade);
    // Brings the wait to 1.9 + 0.2 = 2.1 s, just past the two seconds.
    backend.RunSeconds(0.2);
    EXPECT_TRUE(changer().canGetNewWeapon);

    changer().UpdateWeaponType(kPistol);
    EXPECT_FALSE(changer().canGetNewWeapon);
    // Opens drops at once, with no time run since they were closed again.
    GameEvents::ResetTheGame();
    EXPECT_TRUE(changer().canGetNewWeapon);
    KillWith(1);
    EXPECT_TRUE(game->hasGrenade);
}

TEST_F(DropsTest, LuckyDuckDoublesTheWeaponChanceForOneGame) {
    changer().weaponDropChance = 5;
    // The reset restores the chance from this field, so both are set to keep the 5 expected below.
    changer().sceneWeaponDropChance = 5;
    const int grenade = changer().grenadeDropChance;
    for (int played = 0; played < 3; ++played) {
        IAPsEvents::BetterLuckInUse();
        // Twice 5 in every game; a raise that was not undone would give 20 in the second.
        EXPECT_EQ(changer().weaponDropChance, 10) << "game " << played;
        EXPECT_EQ(changer().grenadeDropChance, grenade);
        GameEvents::ResetTheGame();
        EXPECT_EQ(changer().weaponDropChance, 5) << "game " << played;
    }
}

}  // namespace

namespace {

// Sits on the plain player fixture, so the test starts the game itself and chooses its own grenade
// state.
class KillDropTest : public testing_game::PlayerFixture {};

TEST_F(KillDropTest, AnEnemyKilledByAShotDropsWhereItBurst) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    ObjectPoolManager& pool = *ObjectPoolManager::_objectPoolManager;
    game->hasGrenade = true;
    changer().weaponDropChance = 99;
    pool.UseAndActivateBasicEnemy();
    Enemy* enemy = nullptr;
    // Finds the enemy just taken from the pool, the one that reports itself out of it.
    for (Enemy* e : pool.basicEnemies)
        if (e->isOutOfPool()) enemy = e;
    ASSERT_NE(enemy, nullptr);
    backend.RunFrames(2);
    const eng::Vec2 burst = enemy->explosionSpawnpoint->position();
    // Raises the hit event itself instead of firing a bullet, so the kill does not depend on aim
    // or flight.
    GameEvents::HitAnEnemy(&enemy->gameObject(), 1000, 1, burst);
    backend.RunFrames(2);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_NE(changer().currentWeapon, kPistol);
    // Compared with the spawn point as it is after the death, not with the position saved before
    // the hit.
    EXPECT_EQ(changer()._weaponPopupHandler->goTransform->position(),
              enemy->explosionSpawnpoint->position());
}

}  // namespace
