/*
 * Checks how the balance changes and how the figure on screen follows it. GiveCurrency and
 * SpendCurrency change the balance at once, and the text then counts towards it over later frames
 * while changingPlayerCurrency is true. That flag also marks when a further plain change is
 * refused, whereas GiveCurrencyWhenFree holds its reward back until the count is over. Tests
 * therefore set a balance, make a change, run frames until the flag falls and then compare text,
 * balance and popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../core/FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "economy/StoreManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

using testing_game::FlowFixture;

class CurrencyTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    }
    CurrencyManager& currency() const { return *CurrencyManager::_currencyManager; }
    // The figure on screen, which lags behind playerCurrentCurrency during a count, so the two are
    // checked separately.
    const std::string& Shown() const { return currency().playerCurrencyText->text(); }
};

TEST_F(CurrencyTest, AnAwardAskedForDuringAnotherChangesNothingNotEvenThePopup) {
    // Writes the balance without touching the text, which is why the text still reads 0 further
    // down, until the count begins.
    currency().playerCurrentCurrency = 40;
    currency().GiveCurrency(100, true, currency().earnedCurrencyString);
    backend.RunFrames(5);
    currency().GiveCurrency(150, true, currency().thanksRewardString);
    // Only the first award counts: 40 + 100 = 140. Had the second been added too, this would be
    // 290.
    EXPECT_EQ(currency().playerCurrentCurrency, 140);
    EXPECT_EQ(currency().rewardReasonText->text(), "You just earned");
    EXPECT_EQ(currency().rewardValueText->text(), "100");

    // Half a second passes before the count, which arrives well before its 1.5 s are up.
    backend.RunSeconds(0.3);
    EXPECT_EQ(Shown(), "0");
    backend.RunSeconds(0.2);
    const int first = std::stoi(Shown());
    // The count begins at the old balance, not at the 0 shown before, so the figure is already 40
    // or more but not yet 140.
    EXPECT_GE(first, 40);
    EXPECT_LT(first, 140);
    EXPECT_EQ(currency().countSource->oneShots()[0].clip, currency().countSound);  // the coins
    backend.RunSeconds(0.5);
    EXPECT_EQ(Shown(), "140");
    // Reaching the final figure doesn't end the change. The flag stays up for the rest of the
    // count's time, and the back text is looked for only after it falls.
    EXPECT_TRUE(currency().changingPlayerCurrency);
    ASSERT_TRUE(RunUntil([&] { return !currency().changingPlayerCurrency; }, 2.0));
    EXPECT_TRUE(currency().backText->gameObject().activeSelf());
}

TEST_F(CurrencyTest, TheBalanceHasNoLimitButTheCountStopsAtTheLargestFigure) {
    currency().playerCurrentCurrency = 999950;
    currency().GiveCurrency(100, false, currency().earnedCurrencyString);
    // The balance is kept in full, 999950 + 100 = 1000050, while the text below stops at 999999.
    EXPECT_EQ(currency().playerCurrentCurrency, 1000050);
    ASSERT_TRUE(RunUntil([&] { return !currency().changingPlayerCurrency; }, 3.0));
    EXPECT_EQ(Shown(), "999999");
    // A reward given without the shop choice closes its popup by itself.
    EXPECT_FALSE(currency().rewardPopupCanvas->enabled());
}

}  // namespace

namespace {

// The display starts from the balance it shows, moves only towards the new one, never past
// it, and ends on it: an award counts up, a spend counts down.
TEST_F(CurrencyTest, EveryFigureOfACountLiesBetweenTheOldAndTheNewBalanceAndNeverGoesBack) {
    const struct {
        const char* name;
        int before;
        int change;  // > 0 an award, < 0 a spend
        int shownAtTheEnd;
    } cases[] = {
        {"award 100 on 40", 40, 100, 140},
        {"spend 150 of 400", 400, -150, 250},
        {"award 7 on 0", 0, 7, 7},
        {"spend all 200", 200, -200, 0},
        {"award past the largest figure", 999950, 100, 999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        currency().playerCurrentCurrency = c.before;
        // Puts the starting figure on screen. Otherwise the text would still show the end of the
        // previous case, such as 140 when the next one starts from 400, and the first figure would
        // fall outside the bounds.
        currency().SetPlayerCurrency(c.before);
        if (c.change > 0)
            currency().GiveCurrency(c.change, false, currency().earnedCurrencyString);
        else
            ASSERT_TRUE(currency().SpendCurrency(-c.change));
        // The whole change is in the balance before a single frame has run; only the display takes
        // time.
        EXPECT_EQ(currency().playerCurrentCurrency, c.before + c.change);
        std::vector<int> figures;
        ASSERT_TRUE(backend.RunUntil(
            [&] {
                // The condition is polled as frames run, so it also serves to record the history
                // of the figure. It stops after at most 400 frames.
                figures.push_back(std::stoi(Shown()));
                return !currency().changingPlayerCurrency;
            },
            400));
        // The bounds work in both directions: spending 150 of 400 allows 250 to 400, and the award
        // past the largest figure allows 999950 to 999999.
        const int low = std::min(c.before, c.shownAtTheEnd);
        const int high = std::max(c.before, std::min(c.shownAtTheEnd, 999999));
        for (std::size_t i = 0; i < figures.size(); ++i) {
            EXPECT_GE(figures[i], low) << "frame " << i;
            EXPECT_LE(figures[i], high) << "frame " << i;
            // The first figure has none before it to compare with. Later ones may repeat, since a
            // frame need not change the figure, but may not turn back.
            if (i == 0) continue;
            if (c.change > 0) {
                EXPECT_GE(figures[i], figures[i - 1]) << "frame " << i;
            } else if (c.change < 0) {
                EXPECT_LE(figures[i], figures[i - 1]) << "frame " << i;
            }
        }
        EXPECT_EQ(figures.back(), c.shownAtTheEnd);
        backend.RunFrames(2);
    }
}

TEST_F(CurrencyTest, ASpendSavesAtOnceCountsDownWithNoPopupAndRefusesWhileAnotherCounts) {
    currency().playerCurrentCurrency = 400;
    currency().SetPlayerCurrency(400);
    ASSERT_TRUE(currency().SpendCurrency(150));
    EXPECT_EQ(currency().playerCurrentCurrency, 250);
    EXPECT_FALSE(currency().rewardPopupCanvas->enabled());
    // A second change while this one counts is refused and changes nothing.
    EXPECT_FALSE(currency().SpendCurrency(100));
    // A refused spend is reported by its result. For the award the evidence is the balance, which
    // stays at 250 instead of becoming 350.
    currency().GiveCurrency(100, false, currency().earnedCurrencyString);
    EXPECT_EQ(currency().playerCurrentCurrency, 250);
    backend.RunSeconds(0.1);
    const int mid = std::stoi(Shown());
    // Strictly between the two balances, which shows that the figure moves gradually and doesn't
    // jump to the end.
    EXPECT_LT(mid, 400);
    EXPECT_GT(mid, 250);
    ASSERT_TRUE(RunUntil([&] { return !currency().changingPlayerCurrency; }, 2.0));
    EXPECT_EQ(Shown(), "250");
    EXPECT_FALSE(currency().rewardPopupCanvas->enabled());
}

// The thanks reward and the advert reward are never lost: one that arrives during a count
// waits for it and is then paid with its own popup.
TEST_F(CurrencyTest, ARewardThatMustNotBeLostWaitsForTheRunningCount) {
    currency().playerCurrentCurrency = 300;
    ASSERT_TRUE(currency().SpendCurrency(100));
    // Both rewards arrive while the spend from 300 to 200 is counting, so neither may touch the
    // balance yet.
    currency().GiveCurrencyWhenFree(150, true, currency().thanksRewardString);
    currency().GiveCurrencyWhenFree(100, true, currency().earnedCurrencyString);
    EXPECT_EQ(currency().playerCurrentCurrency, 200);
    ASSERT_TRUE(RunUntil([&] { return currency().rewardPopupCanvas->enabled(); }, 3.0));
    // The waiting rewards are paid one at a time in the order they came: 200 + 150 = 350 with the
    // first popup, then 350 + 100 = 450 with the second.
    EXPECT_EQ(currency().playerCurrentCurrency, 350);
    EXPECT_EQ(currency().rewardReasonText->text(), "You earned this gift just for playing!");
    ASSERT_TRUE(RunUntil([&] { return currency().playerCurrentCurrency == 450; }, 5.0));
    EXPECT_EQ(currency().rewardReasonText->text(), "You just earned");
    EXPECT_EQ(currency().rewardValueText->text(), "100");
}

TEST_F(CurrencyTest, TheShopChoiceOpensTheShopOrOnlyClosesThePopupWhenItIsOpen) {
    StoreManager& store = *StoreManager::_storeManager;
    // The second argument asks for the shop choice. With false, the popup would close by itself
    // and there would be no button to tap.
    currency().GiveCurrency(100, true, currency().earnedCurrencyString);
    ASSERT_TRUE(RunUntil([&] { return refs.goToShopButton->gameObject().activeSelf(); }, 3.0));
    Tap(*refs.goToShopButton);
    EXPECT_TRUE(store.storeIsOpen);
    EXPECT_TRUE(store.storeCanvas->enabled());
    EXPECT_FALSE(currency().rewardPopupCanvas->enabled());
    // The button must be inactive again here, or the next wait would be met at once by the first
    // award's button.
    EXPECT_FALSE(refs.goToShopButton->gameObject().activeSelf());

    // An award while shopping: its shop choice just puts the shop back in front.
    currency().GiveCurrency(100, true, currency().earnedCurrencyString);
    ASSERT_TRUE(RunUntil([&] { return refs.goToShopButton->gameObject().activeSelf(); }, 3.0));
    Tap(*refs.goToShopButton);
    EXPECT_FALSE(currency().rewardPopupCanvas->enabled());
    // The shop was already open, so the same button must neither close it nor hide its canvas.
    EXPECT_TRUE(store.storeIsOpen);
    EXPECT_TRUE(store.storeCanvas->enabled());
}

}  // namespace
