/*
 * Plays a started game through the fixture and checks how rounds and spare clips are spent, shown
 * and refilled. A test typically gives a weapon, empties its clip, presses reload and runs frames
 * until isReloading clears, comparing the weapon's own counters with the HUD labels. Others cover
 * shots that must be refused, the flamethrower's continuous fire, the boosters for reload speed
 * and clip size, and what a game reset restores.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerFixture.h"
#include "economy/IAPsEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "player/GunNozzleFlair.h"
#include "player/GunfireAudio.h"

namespace {

using testing_game::PlayerFixture;

class AmmoTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // A fatal assertion inside a helper only leaves that helper, so the wrapper is needed to
        // stop the set-up here as well.
        ASSERT_NO_FATAL_FAILURE(StartPlaying());
        // Firing is refused for a while after a weapon change, so the tests start once it is
        // allowed; otherwise their first shots could be lost.
        ASSERT_TRUE(backend.RunUntil([this] { return changer().canFireWeapon; }, 60));
    }
    bool ReloadShown() const { return refs.reloadButton->reloadButton->activeSelf(); }
    bool FireUsable() const { return refs.fireButton->button->interactable(); }
};

TEST_F(AmmoTest, SpareClipsGoDownAtThePressAndTheClipFillsAtTheEndOfTheAnimation) {
    ASSERT_NO_FATAL_FAILURE(Give(kShotgun));
    const int full = weapon(kShotgun).roundsPerClip;
    EXPECT_EQ(Rounds(), std::to_string(full));
    EXPECT_EQ(Clips(), "2");

    EmptyClip();
    EXPECT_EQ(Rounds(), "0");
    // Emptying the clip does not touch the spare clips; the count goes from 2 to 1 at the reload
    // press, while the rounds stay at 0 until the animation ends.
    EXPECT_EQ(Clips(), "2");
    EXPECT_TRUE(ReloadShown());
    EXPECT_FALSE(FireUsable());

    PressReload();
    EXPECT_FALSE(ReloadShown());
    EXPECT_TRUE(FireUsable());
    backend.RunFrames(2);
    EXPECT_EQ(Rounds(), "0");
    EXPECT_EQ(Clips(), "1");
    // No shot while the animation plays.
    Tap();
    // A shot let through here would have taken the count below zero or shown that the clip was
    // filled early.
    EXPECT_EQ(weapon(kShotgun).roundsRemaining, 0);

    ASSERT_TRUE(backend.RunUntil([this] { return !weapon(kShotgun).isReloading; }, 3 * 60));
    EXPECT_EQ(Rounds(), std::to_string(full));
    EXPECT_EQ(Clips(), "1");
}

TEST_F(AmmoTest, PressesDuringAReloadNeitherRestartItNorSpendAnotherClip) {
    ASSERT_NO_FATAL_FAILURE(Give(kShotgun));
    int reloadAnims = 0;
    // The hook gets the counter's address as its context. The counter is declared first, so it
    // outlives the hook.
    testing_game::Hook<GameEvents::Text> listen(
        GameEvents::OnWeaponReloadAnim, &reloadAnims,
        [](void* count, GameEvents::Text) { ++*static_cast<int*>(count); });
    EmptyClip();
    PressReload();
    backend.RunFrames(2);
    PressReload();
    backend.RunFrames(2);
    PressReload();
    ASSERT_TRUE(backend.RunUntil([this] { return !weapon(kShotgun).isReloading; }, 3 * 60));
    // Three presses, one animation and one clip spent: 2 spare clips become 1, not 0 or -1.
    EXPECT_EQ(reloadAnims, 1);
    EXPECT_EQ(Rounds(), std::to_string(weapon(kShotgun).roundsPerClip));
    EXPECT_EQ(Clips(), "1");
}

TEST_F(AmmoTest, TheReloadLastsAsLongAsItsAnimationAtTheReloadSpeed) {
    EmptyClip();
    const double pressed = eng::Time::time();
    PressReload();
    ASSERT_TRUE(backend.RunUntil([this] { return !weapon(kPistol).isReloading; }, 3 * 60));
    const double normal = eng::Time::time() - pressed;

    IAPsEvents::FastReloadInUse();
    EmptyClip();
    const double hastened = eng::Time::time();
    PressReload();
    ASSERT_TRUE(backend.RunUntil([this] { return !weapon(kPistol).isReloading; }, 3 * 60));
    // The booster plays the reload 1.3 times as fast, so the shorter time multiplied by 1.3 must
    // give the normal one: 1.3 s would become 1.0 s. The tolerance leaves room because both times
    // end on a whole frame.
    EXPECT_NEAR((eng::Time::time() - hastened) * 1.3, normal, 0.05);
}

TEST_F(AmmoTest, ThePistolShowsEndlessClipsAndNeverRunsOut) {
    EXPECT_EQ(Rounds(), std::to_string(weapon(kPistol).roundsPerClip));
    EXPECT_EQ(Clips(), "∞");
    for (int reload = 0; reload < 3; ++reload) {
        EmptyClip();
        EXPECT_EQ(Clips(), "∞");
        PressReload();
        ASSERT_TRUE(backend.RunUntil([this] { return !weapon(kPistol).isReloading; }, 3 * 60));
        EXPECT_EQ(Rounds(), std::to_string(weapon(kPistol).roundsPerClip));
        // -1 marks endless clips and must survive each reload; counting it down would give -2
        // after the first.
        EXPECT_EQ(weapon(kPistol).clipsRemaining, -1);
    }
}

TEST_F(AmmoTest, ASpentWeaponHandsBackThePistolWithoutAPromptAndIsFullNextTime) {
    ASSERT_NO_FATAL_FAILURE(Give(kRifle));
    Weapon& rifle = weapon(kRifle);
    rifle.clipsRemaining = 0;  // its last clip
    // Drops the prompts recorded so far, so the count below covers just the emptying of the last
    // clip.
    shots.reloadPrompts.clear();
    EmptyClip();
    EXPECT_EQ(changer().currentWeapon, kPistol);
    EXPECT_TRUE(weapon(kPistol).weaponIsActive);
    EXPECT_FALSE(rifle.weaponIsActive);
    EXPECT_EQ(std::count(shots.reloadPrompts.begin(), shots.reloadPrompts.end(), true), 0);
    EXPECT_FALSE(ReloadShown());
    EXPECT_EQ(Clips(), "∞");

    // DropsTest shows the block still on after 1.9 s and over after 2.1 s.
    backend.RunSeconds(2.5);  // past the drop block
    ASSERT_NO_FATAL_FAILURE(Give(kRifle));
    // The rifle was left with no rounds and no clips, so picking it up again has to refill both.
    EXPECT_EQ(rifle.roundsRemaining, rifle.roundsPerClip);
    EXPECT_EQ(rifle.clipsRemaining, rifle.clipsPerUse);
    EXPECT_EQ(Rounds(), std::to_string(rifle.roundsPerClip));
    EXPECT_EQ(Clips(), std::to_string(rifle.clipsPerUse));
}

TEST_F(AmmoTest, FiringThatIsNotAllowedSpendsNothing) {
    Weapon& pistol = weapon(kPistol);
    const int full = pistol.roundsRemaining;

    // During a throw.
    game->throwingGrenade = true;
    Tap();
    EXPECT_EQ(pistol.roundsRemaining, full);
    game->throwingGrenade = false;

    // Within half a second of a change.
    changer().UpdateWeaponType(kPistol);
    // Changing to the weapon already in hand starts the wait too. At 0.45 s the shot is refused;
    // 0.1 s later, at 0.55 s, it is accepted and costs one round.
    backend.RunSeconds(0.45);
    Tap();
    EXPECT_EQ(pistol.roundsRemaining, full);
    backend.RunSeconds(0.1);
    Tap();
    EXPECT_EQ(pistol.roundsRemaining, full - 1);

    // With an empty clip.
    EmptyClip();
    // Taken after the clip is emptied, so the shots that emptied it are not counted as new ones.
    const int kicks = shots.kickbacks;
    const int fired = game->bulletsFired;
    Tap();
    backend.RunFrames(3);
    EXPECT_EQ(pistol.roundsRemaining, 0);
    EXPECT_EQ(shots.kickbacks, kicks);
    EXPECT_EQ(game->bulletsFired, fired);
}

TEST_F(AmmoTest, TheFlamethrowerSpendsOneUnitPerFireRateWhileHeldAndStopsAtOnceOnRelease) {
    ASSERT_NO_FATAL_FAILURE(Give(kFlamethrower));
    Weapon& flamer = weapon(kFlamethrower);
    const int full = flamer.roundsRemaining;
    PressFire();
    backend.RunSeconds(1.0);
    // One unit per interval; each interval is counted in whole frames, with a frame between.
    const int spent = full - flamer.roundsRemaining;
    // The extra one allows for a unit spent right at the press. With a fireRate of 0.1 s the limit
    // is 10 + 1 = 11.
    EXPECT_LE(spent, static_cast<int>(1.0f / flamer.fireRate) + 1);
    // Rounding up to whole frames and the frame between can stretch an interval by up to two and a
    // half frames at 60 a second. With a fireRate of 0.1 s that is 1 / 0.1417, so at least 7
    // units.
    EXPECT_GE(spent, static_cast<int>(1.0f / (flamer.fireRate + 2.5f / 60.0f)));
    EXPECT_TRUE(flamer.flamesPlaying);
    EXPECT_TRUE(flamer.flamesPs->isEmitting());
    EXPECT_TRUE(flamer._gunfireAudio->gunfireSource->isPlaying());
    EXPECT_TRUE(flamer._gunNozzleFlair->triggeredFlames);
    EXPECT_EQ(game->bulletsFired, 0);  // flames are not bullets

    ReleaseFire();
    // No frame runs between the release and these checks: flames, sound and flare must stop within
    // the release call itself.
    EXPECT_FALSE(flamer.flamesPlaying);
    EXPECT_FALSE(flamer.flamesPs->isEmitting());
    EXPECT_FALSE(flamer._gunfireAudio->gunfireSource->isPlaying());
    EXPECT_FALSE(flamer._gunNozzleFlair->triggeredFlames);
    const int left = flamer.roundsRemaining;
    backend.RunSeconds(0.5);
    EXPECT_EQ(flamer.roundsRemaining, left);
}

TEST_F(AmmoTest, TheFlamesStopWhenTheLastFuelHandsBackThePistol) {
    ASSERT_NO_FATAL_FAILURE(Give(kFlamethrower));
    Weapon& flamer = weapon(kFlamethrower);
    // Leaves three units, so that the fuel runs out well within the wait below.
    flamer.roundsRemaining = 3;
    PressFire();
    ASSERT_TRUE(backend.RunUntil([this] { return changer().currentWeapon == kPistol; }, 120));
    EXPECT_FALSE(flamer.flamesPs->isEmitting());
    EXPECT_FALSE(flamer._gunNozzleFlair->triggeredFlames);
    // The held button no longer fires: the change ended the hold.
    EXPECT_FALSE(refs.fireButton->isFiring);
    // The flame's loop stops with the release.
    ReleaseFire();
    EXPECT_FALSE(flamer._gunfireAudio->gunfireSource->isPlaying());
}

TEST_F(AmmoTest, AmmoUpRaisesTheClipsForOneGameOnly) {
    struct {
        int weapon;
        int raised;
    } cases[] = {{kPistol, 18}, {kShotgun, 10}};
    EXPECT_EQ(weapon(kPistol).roundsPerClip, 12);
    EXPECT_EQ(weapon(kShotgun).roundsPerClip, 7);
    // Repeated games show that the raise does not build up: 12 becomes 18 each time, where a raise
    // on top of a raise would go beyond it. The shotgun goes from 7 to 10 in the same way.
    for (int played = 0; played < 3; ++played) {
        IAPsEvents::MoreAmmoInUse();
        for (const auto& c : cases) {
            EXPECT_EQ(weapon(c.weapon).roundsPerClip, c.raised) << "game " << played;
            EXPECT_EQ(weapon(c.weapon).roundsPerClipDefault, c.raised) << "game " << played;
        }
        EXPECT_EQ(Rounds(), "18");
        GameEvents::ResetTheGame();
        // Back to the scene's clips, so the next application starts again from them.
        EXPECT_EQ(weapon(kPistol).roundsPerClip, 12);
        EXPECT_EQ(weapon(kShotgun).roundsPerClip, 7);
    }
}

TEST_F(AmmoTest, AResetDuringAReloadWaitLeavesTheNextPickUpFull) {
    ASSERT_NO_FATAL_FAILURE(Give(kShotgun));
    EmptyClip();
    // The reset has to arrive while the weapon still waits for the reload press, or the case would
    // not be tested.
    ASSERT_TRUE(weapon(kShotgun).needsToReload);
    GameEvents::ResetTheGame();
    backend.RunFrames(3);
    ASSERT_NO_FATAL_FAILURE(Give(kShotgun));
    // A full set of clips: neither the emptied clip nor the pending reload carries over into the
    // next game.
    EXPECT_EQ(weapon(kShotgun).clipsRemaining, 2);
    EXPECT_EQ(Clips(), "2");
}

}  // namespace
