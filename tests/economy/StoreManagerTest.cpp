/*
 * Plays the shop through taps, key presses and direct manager calls, then checks both what is on
 * screen and what the managers hold. A typical test opens the shop with a chosen balance, taps a
 * card to reach the confirmation, confirms, and runs frames until the booster page is back. The
 * fixture's accessors dereference static manager pointers, so they are usable only once SetUp has
 * run. Balance and booster counts change within a couple of frames of a confirmation, while the
 * completion notice and the currency count run on for longer, so tests wait on conditions before
 * their next step.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "economy/IAPsManager.h"
#include "economy/StoreManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/InterfaceTabButtons.h"
#include "ui/MainMenuOptions.h"

namespace {

using testing_game::FlowFixture;

// The shop opened from the home screen's SHOP with a chosen balance, worked by taps.
class StoreTest : public FlowFixture {
  protected:
    // The shop button belongs to the home screen, so each test starts only after the main menu has
    // been reached.
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    }
    void OpenWith(int balance) {
        // The balance is in place before the tap, so the shop opens already showing it.
        currency().playerCurrentCurrency = balance;
        currency().SetPlayerCurrency(balance);
        Tap(*refs.shopButton);
        ASSERT_TRUE(store().storeIsOpen);
    }
    CurrencyManager& currency() const { return *CurrencyManager::_currencyManager; }
    StoreManager& store() const { return *StoreManager::_storeManager; }
    IAPsManager& boosters() const { return *IAPsManager::_iapsManager; }
    bool PageShown() const { return store().iapShop->activeSelf(); }
    bool ConfirmationShown() const { return store().confirmPurchaseUi->activeSelf(); }
    bool NoticeShown() const { return store().cantAffordPopupUi->activeSelf(); }
    // Buys the item in shop position `id`: its buy control, then CONFIRM.
    void Buy(int id) {
        // The id is both the StoreManager item constant and the index into refs.buyButtons, so the
        // two must keep the same order. The buy control can be tapped only while the booster page
        // is up, so a second purchase has to wait for RunUntilThePageIsBack.
        Tap(*refs.buyButtons[id]);
        ASSERT_TRUE(ConfirmationShown());
        Tap(*refs.confirmPurchaseButton);
        // Confirming takes effect over the next frames rather than inside the tap, so the caller
        // can check the result only after these two.
        backend.RunFrames(2);
    }
    void RunUntilThePageIsBack() {
        // The completion notice lasts about 1.5 seconds, so five seconds is a generous limit that
        // still ends a run in which the page never returns.
        ASSERT_TRUE(RunUntil([&] { return PageShown(); }, 5.0));
    }
};

TEST_F(StoreTest, OpeningShowsTheBoosterPageAndTheBalanceOverAHiddenHomeScreen) {
    OpenWith(450);
    EXPECT_TRUE(store().storeCanvas->enabled());
    EXPECT_TRUE(PageShown());
    EXPECT_FALSE(MainMenuOptions::_mainMenuOptions->homeMenuCanvas->enabled());
    EXPECT_TRUE(currency().playerCurrencyCanvas->enabled());
    EXPECT_TRUE(store().tabButtons[0]->tabIsActive);
    // The cards: name and cost text of each item as the shop shows them.
    EXPECT_EQ(store().extraLifeCostString, "200 Quib-Quibs");
    EXPECT_EQ(store().betterLuckCostString, "100 Quib-Quibs");
    EXPECT_EQ(refs.buyButtons[4]->gameObject().GetComponent<eng::Text>()->text(), "250 Quib-Quibs");

    Tap(*refs.shopCloseButton);
    EXPECT_FALSE(store().storeIsOpen);
    EXPECT_FALSE(store().storeCanvas->enabled());
    EXPECT_TRUE(MainMenuOptions::_mainMenuOptions->homeMenuCanvas->enabled());
}

TEST_F(StoreTest, ExactlyTheCostBuysABoosterForThreeGamesAndTheNoticeShowsForOneAndAHalfSeconds) {
    // 200 is exactly the price of Extra Life, the lowest balance that can buy it, and leaves 0.
    OpenWith(200);
    Tap(*refs.buyButtons[StoreManager::kExtraLife]);
    ASSERT_TRUE(ConfirmationShown());
    EXPECT_FALSE(PageShown());
    EXPECT_FALSE(refs.buyButtons[0]->IsInteractable());
    EXPECT_EQ(store().confirmationItemNameText->text(), "Extra Life");
    EXPECT_EQ(store().confirmationItemDescText->text(), "1 x Additional Heart for 3 games");
    EXPECT_EQ(store().confirmationItemCostText->text(), "200 Quib-Quibs");
    EXPECT_EQ(store().confirmPurchaseItemImage->sprite, store().extraLifeImage);

    Tap(*refs.confirmPurchaseButton);
    backend.RunFrames(2);
    // Taken two frames after the tap, so the wait measured below can come out slightly under 1.5
    // seconds; the three-frame tolerance allows for that.
    const double confirmed = Now();
    EXPECT_EQ(boosters().extraLifeRemaining, 3);
    EXPECT_EQ(currency().playerCurrentCurrency, 0);
    EXPECT_EQ(boosters().extraLifeRemainingText->text(), "3");
    EXPECT_TRUE(store().purchaseCompleteText->gameObject().activeSelf());
    EXPECT_FALSE(store().confirmButton->activeSelf());
    EXPECT_EQ(store().confirmationItemNameText->text(), "");
    ASSERT_NO_FATAL_FAILURE(RunUntilThePageIsBack());
    EXPECT_NEAR(Now() - confirmed, 1.5, 3 * kFrame);
    EXPECT_FALSE(ConfirmationShown());
    EXPECT_EQ(store().itemBeingPurchasedId, StoreManager::kNoItem);
    // The stored balance is already 0 here while the displayed number is still counting down, so
    // the text is compared only once the count has ended.
    ASSERT_TRUE(RunUntil([&] { return !currency().changingPlayerCurrency; }, 2.0));
    EXPECT_EQ(currency().playerCurrencyText->text(), "0");
}

TEST_F(StoreTest, TooLowABalanceOrAnUnknownItemShowsTheNoticeWhoseBackReturnsToThePage) {
    const struct {
        const char* name;
        int balance;
        const char* item;
    } cases[] = {{"99 for Lucky Duck", 99, "betterLuck"}, {"no such item", 5000, "goldenGun"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWith(c.balance);
        // Called directly because an item name without a card has no button to tap.
        store().PurchaseIapItem(c.item);
        EXPECT_TRUE(NoticeShown());
        EXPECT_FALSE(PageShown());
        EXPECT_FALSE(ConfirmationShown());
        EXPECT_FALSE(store().tabButtons[0]->gameObject().activeSelf());
        Tap(*refs.upsellBackButton);
        EXPECT_FALSE(NoticeShown());
        EXPECT_TRUE(PageShown());
        EXPECT_TRUE(store().tabButtons[0]->gameObject().activeSelf());
        EXPECT_EQ(currency().playerCurrentCurrency, c.balance);
        EXPECT_EQ(boosters().betterLuckRemaining, 0);
        // Back on the home screen, the next case can open the shop again with its own balance.
        Tap(*refs.shopCloseButton);
    }
}

TEST_F(StoreTest, CancellingChangesNothingAndReturnsAtOnce) {
    OpenWith(500);
    Tap(*refs.buyButtons[StoreManager::kLaserSight]);
    Tap(*refs.cancelPurchaseButton);
    backend.RunFrames(2);
    EXPECT_TRUE(PageShown());
    EXPECT_FALSE(ConfirmationShown());
    EXPECT_EQ(boosters().laserSightRemaining, 0);
    EXPECT_EQ(currency().playerCurrentCurrency, 500);
    // No count was started, so nothing was spent and then given back.
    EXPECT_FALSE(currency().changingPlayerCurrency);
}

TEST_F(StoreTest, BuyingTheSameBoosterTwiceGivesSixGamesAndPaysTwice) {
    OpenWith(400);
    ASSERT_NO_FATAL_FAILURE(Buy(StoreManager::kMoreAmmo));
    ASSERT_NO_FATAL_FAILURE(RunUntilThePageIsBack());
    ASSERT_NO_FATAL_FAILURE(Buy(StoreManager::kMoreAmmo));
    ASSERT_NO_FATAL_FAILURE(RunUntilThePageIsBack());
    // Each purchase adds three games to what is left instead of resetting it, 3 + 3 = 6, and costs
    // 150 each time: 400 - 150 - 150 = 100.
    EXPECT_EQ(boosters().moreAmmoRemaining, 6);
    EXPECT_EQ(currency().playerCurrentCurrency, 100);
}

// The currency manager counts one change at a time and refuses another meanwhile. A purchase
// confirmed during a count waits for it, so the booster always comes with its cost paid.
TEST_F(StoreTest, APurchaseConfirmedDuringAnotherCountWaitsForItAndIsPaid) {
    OpenWith(300);
    // The stored balance rises to 400 at once, while the count that shows the gain is still
    // running.
    currency().GiveCurrency(100, false, currency().earnedCurrencyString);
    ASSERT_TRUE(currency().changingPlayerCurrency);
    // The reward popup is in front of the shop; the shop's own controls answer as if tapped.
    store().PurchaseIapItem("fastReload");
    store().ConfirmPurchase();
    backend.RunFrames(2);
    // The confirmed purchase is still waiting: no booster yet, and the balance is the untouched
    // 300 + 100.
    EXPECT_EQ(boosters().fastReloadRemaining, 0);
    EXPECT_EQ(currency().playerCurrentCurrency, 400);
    // Once the count ends the purchase goes through by itself, and 400 - 200 leaves 200.
    ASSERT_TRUE(RunUntil([&] { return boosters().fastReloadRemaining == 3; }, 3.0));
    EXPECT_EQ(currency().playerCurrentCurrency, 200);
    EXPECT_TRUE(store().purchaseCompleteText->gameObject().activeSelf());
}

TEST_F(StoreTest, APurchaseIsRefusedWithoutTheMoneyOrDuringACount) {
    // Writing the field directly starts no count, so the price of 100 is the only ground for this
    // refusal.
    currency().playerCurrentCurrency = 99;
    EXPECT_FALSE(boosters().PurchaseBetterLuck(1));
    EXPECT_EQ(boosters().betterLuckRemaining, 0);
    currency().playerCurrentCurrency = 1000;
    // Spending 10 leaves 990, far more than the price, but starts a count, so this time the count
    // alone causes the refusal. The balance must stay at 990.
    ASSERT_TRUE(currency().SpendCurrency(10));
    EXPECT_FALSE(boosters().PurchaseBetterLuck(1));
    EXPECT_EQ(boosters().betterLuckRemaining, 0);
    EXPECT_EQ(currency().playerCurrentCurrency, 990);
}

}  // namespace

namespace {

TEST_F(StoreTest, TheKeysConfirmAPurchaseAndLeaveTheShop) {
    OpenWith(300);
    Tap(*refs.buyButtons[StoreManager::kBetterLuck]);
    refs.inputActions->KeyDown("Return");
    refs.inputActions->KeyUp("Return");
    backend.RunFrames(2);
    EXPECT_EQ(boosters().betterLuckRemaining, 3);
    ASSERT_NO_FATAL_FAILURE(RunUntilThePageIsBack());
    // Escape is sent only after the page has returned, so it acts on the open shop and not on the
    // confirmation or its notice.
    refs.inputActions->KeyDown("Escape");
    refs.inputActions->KeyUp("Escape");
    backend.RunFrames(1);
    EXPECT_FALSE(store().storeIsOpen);
    EXPECT_TRUE(MainMenuOptions::_mainMenuOptions->homeMenuCanvas->enabled());
}

}  // namespace
