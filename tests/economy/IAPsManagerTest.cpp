/*
 * Checks the five boosters that last for a number of games: in what order they are applied as a
 * game starts, and what they change in play. The fixture hooks a listener to each booster's use
 * event, and each listener adds a name to a shared list, so the order of events can be compared as
 * a list. Tests set the counters on the menu, because one game is taken off each as play begins,
 * and then read the counters, the player's health and the pistol.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "../core/FlowFixture.h"
#include "economy/IAPsEvents.h"
#include "economy/IAPsManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/ChangeWeaponManager.h"
#include "player/PlayerAnimsManager.h"
#include "player/Weapon.h"
#include "ui/HealthIconsListener.h"

namespace {

using testing_game::FlowFixture;
using testing_game::Hook;

// The position of a name is the number given to Listen in SetUp, so the two must be changed
// together. It is also the order in which the boosters are expected to be applied.
constexpr std::string_view kBoosterNames[] = {"extra life", "more ammo", "fast reload",
                                              "better luck", "laser sight"};

class BoostersTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        uses.reserve(64);
        // The hooks are in place before the run to the menu, so a booster used too early, before a
        // game starts, would also be recorded.
        Listen<0>(IAPsEvents::OnUseExtraLife);
        Listen<1>(IAPsEvents::OnUseMoreAmmo);
        Listen<2>(IAPsEvents::OnUseFastReload);
        Listen<3>(IAPsEvents::OnUseBetterLuck);
        Listen<4>(IAPsEvents::OnUseLaserSight);
        ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    }
    template <int I>
    void Listen(eng::Event<>& event) {
        // The callback captures nothing: the fixture reaches it through the self pointer, and the
        // name's index is a template argument, so each booster gets a function of its own.
        hooks.push_back(std::make_unique<Hook<>>(event, this, [](void* self) {
            static_cast<BoostersTest*>(self)->uses.push_back(kBoosterNames[I]);
        }));
    }
    IAPsManager& boosters() const { return *IAPsManager::_iapsManager; }
    void SetAll(int games) {
        for (std::int32_t* counter :
             {&boosters().extraLifeRemaining, &boosters().moreAmmoRemaining,
              &boosters().fastReloadRemaining, &boosters().betterLuckRemaining,
              &boosters().laserSightRemaining})
            *counter = games;
    }
    // The player has several animators and not all need have this parameter, so the first one that
    // has it answers. If none does, the result is -1, which cannot pass for a real speed.
    float ReloadSpeed() const {
        for (const eng::Animator* animator : PlayerAnimsManager::_playerAnims->playerAnims)
            if (animator->controller && animator->controller->FindParameter("reloadSpeed") >= 0)
                return animator->GetFloat("reloadSpeed");
        return -1.0f;
    }
    const Weapon& Pistol() const { return *ChangeWeaponManager::_changeWeaponManager->weapons[0]; }

    std::vector<std::string_view> uses;
    // Declared after uses and therefore destroyed before it, so no hook outlives the list it
    // writes to.
    std::vector<std::unique_ptr<testing_game::HookBase>> hooks;
};

TEST_F(BoostersTest, AGameWithEveryCounterAtOneAppliesAllFiveInShopOrderAndTheNextNone) {
    SetAll(1);
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    EXPECT_EQ(uses, (std::vector<std::string_view>{"extra life", "more ammo", "fast reload",
                                                   "better luck", "laser sight"}));
    for (std::int32_t counter : {boosters().extraLifeRemaining, boosters().moreAmmoRemaining,
                                 boosters().fastReloadRemaining, boosters().betterLuckRemaining,
                                 boosters().laserSightRemaining})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(boosters().laserSightRemainingText->text(), "0");

    // Emptied between the games, so that anything found later was used by the second game, which
    // starts with every counter at 0.
    uses.clear();
    ASSERT_NO_FATAL_FAILURE(LoseTheGame());
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    Tap(*refs.playAgainButton);
    ASSERT_TRUE(RunUntil([this] { return game->gameBeingPlayed; }, 20.0));
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(boosters().extraLifeRemaining, 0);  // never below 0
}

// From the first frame of play: four hearts, the bigger clip, the faster reload and the laser.
TEST_F(BoostersTest, EveryBoosterWorksFromTheFirstFrameOfPlayAndCountsDownOnePerGame) {
    // Read on the menu, before the ammo booster enlarges the clip, to have the plain size to
    // compare with.
    const int clip = Pistol().roundsPerClip;
    // Three games are enough for both games played here: the counters go from 3 to 2 and then to
    // 1.
    SetAll(3);
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    EXPECT_EQ(game->playerHealthStatus, 4);
    EXPECT_FLOAT_EQ(refs.hudCanvas->gameObject()
                        .GetComponentInChildren<HealthIconsListener>(true)
                        ->heartsImage->fillAmount(),
                    1.0f);
    // The cast drops the fraction, so a clip of 15 would become 22, not 22.5 or 23.
    EXPECT_EQ(Pistol().roundsPerClip, static_cast<int>(clip * 1.5f));
    // The larger clip must also start full; raising only the limit would leave the player short at
    // the first shot.
    EXPECT_EQ(Pistol().roundsRemaining, Pistol().roundsPerClip);
    EXPECT_FLOAT_EQ(ReloadSpeed(), 1.3f);
    EXPECT_TRUE(Pistol().laserSightLr->enabled);
    EXPECT_EQ(boosters().extraLifeRemaining, 2);

    ASSERT_NO_FATAL_FAILURE(LoseTheGame());
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    Tap(*refs.playAgainButton);
    ASSERT_TRUE(RunUntil([this] { return game->gameBeingPlayed; }, 20.0));
    // The second game must start with four hearts again although the first one was lost, so the
    // booster is applied anew for each game.
    EXPECT_EQ(game->playerHealthStatus, 4);
    EXPECT_TRUE(Pistol().laserSightLr->enabled);
    for (std::int32_t counter : {boosters().extraLifeRemaining, boosters().moreAmmoRemaining,
                                 boosters().fastReloadRemaining, boosters().betterLuckRemaining,
                                 boosters().laserSightRemaining})
        EXPECT_EQ(counter, 1);
}

}  // namespace
