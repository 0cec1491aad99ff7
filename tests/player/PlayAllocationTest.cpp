/*
 * Plays one scripted round twice and requires the second to make no allocation. Whatever the first
 * round allocates falls before the mark and does not count. In between, the results are waited
 * out, the time scale is put back and the game is reset.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/testing/CountingAllocator.h"
#include "player/GrenadeButtonBehaviour.h"

namespace {

using testing_game::PlayerFixture;

// Everything the player does in a game, twice: the second time allocates nothing.
class PlayAllocationTest : public PlayerFixture {
  protected:
    void PlayARound() {
        ASSERT_NO_FATAL_FAILURE(StartPlaying());
        for (int w : {kRifle, kShotgun, kFlamethrower, kPistol}) {
            ASSERT_NO_FATAL_FAILURE(Give(w));
            PressFire();
            backend.RunSeconds(1.5);
            ReleaseFire();
            if (active().needsToReload) PressReload();
            backend.RunSeconds(1.5);
        }
        changer().grenadeDropChance = 99;
        changer().weaponDropChance = 99;
        game->hasGrenade = false;
        changer().RandomWeaponDrop({1.0f, -2.0f});  // a grenade
        changer().RandomWeaponDrop({2.0f, -2.0f});  // and a weapon
        refs.grenadeButton->ThrowGrenade();
        backend.RunSeconds(2.5);
        for (int kind = 0; kind < 6; ++kind) GameEvents::TriggerAnnouncement(kind);
        GameEvents::ChangeFlashIntensity(0.5f);
        GameEvents::UpdateTheScore(350);
        StrikePlayer();
        backend.RunSeconds(2.0);
        StrikePlayer();
        backend.RunSeconds(2.0);
        StrikePlayer();
        backend.RunSeconds(1.0);
        EXPECT_FALSE(game->gameBeingPlayed);
    }
};

TEST_F(PlayAllocationTest, ASecondGameOfShootingReloadingThrowingAndDyingAllocatesNothing) {
    ASSERT_NO_FATAL_FAILURE(PlayARound());
    ASSERT_NO_FATAL_FAILURE(RunUntilResults());
    // The game over leaves time slowed, so the scale goes back to 1 before the reset and the
    // second round.
    eng::Time::SetTimeScale(1.0f);
    GameEvents::ResetTheGame();
    backend.RunSeconds(1.0);
    const auto mark = eng::CountingAllocator::Mark();
    ASSERT_NO_FATAL_FAILURE(PlayARound());
    // The fixture's hub reserves room for 4096 hits and 256 prompts when it is built, so recording
    // events within that adds nothing here.
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
}

}  // namespace
