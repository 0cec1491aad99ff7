/*
 * Plays whole games to check when an advert is offered after a game over, what each way of ending
 * the advert pays, and which gift is paid on returning to the menu. The advert tests start inside
 * a running game, lose it, answer the offer and may play again; the gift test stays on the menu
 * and raises its event directly. Whether an offer comes depends on the game's gameOversSinceLastAd
 * counter, and what the advert does depends on the service's static settings, so tests set these
 * before the game ends.
 */
#include <gtest/gtest.h>

#include "../core/FlowFixture.h"
#include "economy/AdsManager.h"
#include "economy/CurrencyManager.h"
#include "economy/RepeatPlayReward.h"
#include "platform/ads/LocalAdvertService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

using eng::AdvertMode;
using eng::LocalAdvertService;
using testing_game::FlowFixture;

class AdsTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // A fatal assertion in a helper returns only from that helper. The wrapper makes the
        // caller stop as well, so a test doesn't go on from a state it never reached.
        ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    }
    CurrencyManager& currency() const { return *CurrencyManager::_currencyManager; }
    AdsManager& ads() const { return *AdsManager::_adsManager; }
    LocalAdvertService& service() const { return *refs.advertService; }
    bool OfferShown() const { return ads().adPopupCanvas->enabled(); }
    // Ends the game being played and waits for the offer or, when none comes, the choices.
    void EndTheGame() {
        ASSERT_NO_FATAL_FAILURE(LoseTheGame());
        // Stops at whichever comes first, so callers have to check OfferShown to learn which it
        // was.
        ASSERT_TRUE(RunUntil([&] { return OfferShown() || ChoicesOffered(); }, 10.0));
    }
    // The choices must be reachable first: an offer or a reward popup still open has to be
    // dismissed before this is called.
    void PlayAgain() {
        ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
        Tap(*refs.playAgainButton);
        ASSERT_TRUE(RunUntil([this] { return game->gameBeingPlayed; }, 20.0));
    }
};

TEST_F(AdsTest, TheFirstGameOverMakesNoOfferTheSecondDoesAndDecliningGoesOn) {
    ASSERT_NO_FATAL_FAILURE(EndTheGame());
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(ChoicesOffered());
    ASSERT_NO_FATAL_FAILURE(PlayAgain());
    // The second game over without an offer in between is the one that brings it up.
    ASSERT_NO_FATAL_FAILURE(EndTheGame());
    ASSERT_TRUE(OfferShown());
    EXPECT_TRUE(screen().showingAdPopup);
    // The offer takes the place of the game over canvas, and the choices come only once it has
    // been answered.
    EXPECT_FALSE(screen().gameOverCanvas->enabled());
    EXPECT_TRUE(refs.watchAdButton->IsInteractable());
    EXPECT_TRUE(ads().watchAdRewardText->gameObject().activeSelf());
    EXPECT_FALSE(ads().watchAdNotAvailableText->gameObject().activeSelf());
    backend.RunSeconds(1.0);
    EXPECT_TRUE(OfferShown());  // it waits for the player
    Tap(*refs.noThanksButton);
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(currency().playerCurrentCurrency, 0);
}

// What the player and the service do with an offer, and what it pays.
TEST_F(AdsTest, OnlyAnAdvertWatchedToTheEndPaysItsRewardOnceAndEveryOtherEndingGoesOn) {
    // The four cases differ in how the advert ends. With Ok, 5.2 s is long enough for the close
    // control to change to CLOSE and for 100 to be paid, while 1.0 s still counts as a skip. The
    // two failing modes don't use watchSeconds.
    const struct {
        const char* name;
        AdvertMode mode;
        double watchSeconds;  // before the close control is pressed
        int paid;
    } cases[] = {
        {"watched to the end", AdvertMode::Ok, 5.2, 100},
        {"skipped after a second", AdvertMode::Ok, 1.0, 0},
        {"the advert fails", AdvertMode::Fail, 0.0, 0},
        {"the service reports an error instead", AdvertMode::Error, 0.0, 0},
    };
    // SetUp has already started a game, so the first case must not wait for the choices of a
    // finished one.
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            ASSERT_NO_FATAL_FAILURE(PlayAgain());
        }
        first = false;
        LocalAdvertService::settings.mode = c.mode;
        // The case before used up the ready advert. Ending the game too early would test an offer
        // with nothing to show.
        ASSERT_TRUE(RunUntil([&] { return service().IsReady("rewardedVideo"); }, 5.0));
        const int before = currency().playerCurrentCurrency;
        // Counts one game over as already past, so a single loss brings the offer in each case.
        game->gameOversSinceLastAd = 1;
        ASSERT_NO_FATAL_FAILURE(EndTheGame());
        ASSERT_TRUE(OfferShown());
        Tap(*refs.watchAdButton);
        EXPECT_FALSE(OfferShown());
        // One tap makes the control unusable, so a second tap cannot ask for another advert.
        EXPECT_FALSE(refs.watchAdButton->interactable());
        // No advert is ready straight after one; the service gets another ready in a while.
        EXPECT_FALSE(service().IsReady("rewardedVideo"));
        if (c.mode == AdvertMode::Ok) {
            ASSERT_TRUE(service().showing());
            EXPECT_TRUE(service().advertCanvas->enabled());
            EXPECT_EQ(service().closeLabel->text(), "SKIP");
            backend.RunSeconds(c.watchSeconds);
            // The label shows which side of the limit the player is on: closing at SKIP pays
            // nothing, closing at CLOSE pays.
            EXPECT_EQ(service().closeLabel->text(), c.paid > 0 ? "CLOSE" : "SKIP");
            Tap(*refs.advertCloseButton);
            EXPECT_FALSE(service().advertCanvas->enabled());
        }
        if (c.paid > 0) {
            EXPECT_EQ(currency().playerCurrentCurrency, before + c.paid);
            EXPECT_EQ(currency().rewardValueText->text(), "100");
            EXPECT_EQ(currency().rewardReasonText->text(), "You just earned");
            // The paid case has a popup in the way. Its buttons appear only after a while, and the
            // choices stay hidden until it is dismissed.
            ASSERT_TRUE(
                RunUntil([&] { return refs.goToShopButton->gameObject().activeSelf(); }, 3.0));
            EXPECT_FALSE(ChoicesOffered());
            Tap(*refs.rewardBackButton);
        }
        ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
        EXPECT_FALSE(screen().showingAdPopup);
        EXPECT_FALSE(currency().rewardPopupCanvas->enabled());
        // Checked again once the choices are up, so a payment made late or twice would show: the
        // paid case must still stand at before + 100.
        EXPECT_EQ(currency().playerCurrentCurrency, before + c.paid);
    }
}

TEST_F(AdsTest, WithNoAdvertReadyTheOfferClosesAtOnceWithItsControlUnusable) {
    LocalAdvertService::settings.mode = AdvertMode::NeverReady;
    game->gameOversSinceLastAd = 1;
    // LoseTheGame is used alone because this offer closes without a tap. The counter going from 1
    // back to 0 is the trace it leaves.
    ASSERT_NO_FATAL_FAILURE(LoseTheGame());
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    EXPECT_EQ(game->gameOversSinceLastAd, 0);  // the offer was made
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(screen().showingAdPopup);
}

class ThanksRewardTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    }
};

TEST_F(ThanksRewardTest, BackOnTheMenuEightGamesOrMorePayOneGiftAndStartAgain) {
    // Eight is the threshold: 7 games pay nothing and stay 7, while 8 pay 150 and go to 0. Twelve
    // also pay a single 150 and go to 0, so the 4 games beyond the threshold are not carried over.
    const struct {
        int games;
        int paid;
        int after;
    } cases[] = {{7, 0, 7}, {8, 150, 0}, {12, 150, 0}};
    RepeatPlayReward& thanks = *RepeatPlayReward::_repeatPlayReward;
    CurrencyManager& currency = *CurrencyManager::_currencyManager;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.games);
        const int before = currency.playerCurrentCurrency;
        thanks.gamesSinceLastThanksReward = c.games;
        // No frame runs between this event and the checks, so the counter and the balance must
        // change inside the call itself.
        GameEvents::DisplayHomeMenu();
        EXPECT_EQ(thanks.gamesSinceLastThanksReward, c.after);
        EXPECT_EQ(currency.playerCurrentCurrency, before + c.paid);
        if (c.paid == 0) continue;
        EXPECT_EQ(currency.rewardReasonText->text(), "You earned this gift just for playing!");
        ASSERT_TRUE(
            RunUntil([&] { return refs.rewardBackButton->gameObject().activeSelf(); }, 3.0));
        EXPECT_TRUE(refs.goToShopButton->gameObject().activeSelf());
        // The popup has to be closed before the next case, and closing it must leave the balance
        // as it is.
        Tap(*refs.rewardBackButton);
        EXPECT_EQ(currency.playerCurrentCurrency, before + c.paid);  // paid once
    }
}

}  // namespace
