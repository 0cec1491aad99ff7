#include <gtest/gtest.h>

#include <string>

#include "../core/FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "platform/audio/AudioSource.h"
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
    const std::string& Shown() const { return currency().playerCurrencyText->text(); }
};

TEST_F(CurrencyTest, AnAwardAskedForDuringAnotherChangesNothingNotEvenThePopup) {
    currency().playerCurrentCurrency = 40;
    currency().GiveCurrency(100, true, currency().earnedCurrencyString);
    backend.RunFrames(5);
    currency().GiveCurrency(150, true, currency().thanksRewardString);
    EXPECT_EQ(currency().playerCurrentCurrency, 140);
    EXPECT_EQ(currency().rewardReasonText->text(), "You just earned");
    EXPECT_EQ(currency().rewardValueText->text(), "100");

    // Half a second passes before the count, which arrives well before its 1.5 s are up.
    backend.RunSeconds(0.3);
    EXPECT_EQ(Shown(), "0");
    backend.RunSeconds(0.2);
    const int first = std::stoi(Shown());
    EXPECT_GE(first, 40);
    EXPECT_LT(first, 140);
    EXPECT_EQ(currency().countSource->oneShots()[0].clip, currency().countSound);  // the coins
    backend.RunSeconds(0.5);
    EXPECT_EQ(Shown(), "140");
    EXPECT_TRUE(currency().changingPlayerCurrency);
    ASSERT_TRUE(RunUntil([&] { return !currency().changingPlayerCurrency; }, 2.0));
    EXPECT_TRUE(currency().backText->gameObject().activeSelf());
}

TEST_F(CurrencyTest, TheBalanceHasNoLimitButTheCountStopsAtTheLargestFigure) {
    currency().playerCurrentCurrency = 999950;
    currency().GiveCurrency(100, false, currency().earnedCurrencyString);
    EXPECT_EQ(currency().playerCurrentCurrency, 1000050);
    ASSERT_TRUE(RunUntil([&] { return !currency().changingPlayerCurrency; }, 3.0));
    EXPECT_EQ(Shown(), "999999");
    // A reward given without the shop choice closes its popup by itself.
    EXPECT_FALSE(currency().rewardPopupCanvas->enabled());
}

}  // namespace
