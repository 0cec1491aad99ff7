/*
 * Runs the booster shop from opening to purchase. A buy control calls PurchaseIapItem, which shows
 * the cannot-afford notice or starts ConfirmationRoutine; that routine sleeps until
 * ConfirmPurchase or PurchaseCancelled lowers confirmingPurchase, and itemBought tells it which of
 * the two happened. A bought item goes to the booster manager, which adds the games and has the
 * cost spent, and PurchaseComplete then shows its notice. itemBeingPurchasedId holds the shop to
 * one purchase from the buy press until CloseConfirmPurchaseUi clears it.
 */
#include "economy/StoreManager.h"

#include <string>

#include "audio/UiSoundsManager.h"
#include "core/LaunchSequenceManager.h"
#include "economy/CurrencyManager.h"
#include "economy/IAPsEvents.h"
#include "economy/IAPsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/InterfaceTabButtons.h"
#include "ui/MainMenuOptions.h"

namespace {

constexpr float kPurchaseCompleteSeconds = 1.5f;  // real time

void PlaySelectSound() {
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
}

void PlayBackSound() {
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlayBackSound();
}

void SetShown(eng::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(eng::Text* text, std::string_view value) {
    if (text) text->SetText(value);
}

}  // namespace

void StoreManager::Awake() {
    // An instance that does not get the singleton stops here and leaves its labels and strings
    // unset.
    if (!eng::ClaimSingleton(_storeManager, this)) return;
    if (!storeCanvas) storeCanvas = gameObject().GetComponent<eng::Canvas>();
    itemBeingPurchasedId = kNoItem;
    const std::string suffix(itemCostSuffix);
    // The cost strings must be built before ViewOf is used, as it returns views into them. A cost
    // of 200 becomes "200 Quib-Quibs" with the default suffix.
    extraLifeCostString = std::to_string(extraLifeCost) + suffix;
    moreAmmoCostString = std::to_string(moreAmmoCost) + suffix;
    fastReloadCostString = std::to_string(fastReloadCost) + suffix;
    betterLuckCostString = std::to_string(betterLuckCost) + suffix;
    laserSightCostString = std::to_string(laserSightCost) + suffix;
    for (int i = 0; i < kItemCount; ++i) SetText(costTexts[i], ViewOf(i).cost);
}

void StoreManager::OnDestroy() {
    eng::ReleaseSingleton(_storeManager, this);
}

void StoreManager::OpenStoreFromMenu() {
    OpenIapShop();
    if (MainMenuOptions::_mainMenuOptions)
        MainMenuOptions::_mainMenuOptions->EnablePlayerCurrencyHUD();
}

void StoreManager::OpenIapShop() {
    storeIsOpen = true;
    IAPsEvents::StoreOpen(true);
    if (LaunchSequenceManager* launch = LaunchSequenceManager::_launchSequenceManager;
        launch && launch->gameTitleImage)
        launch->gameTitleImage->SetEnabled(false);
    if (menuOutline) menuOutline->color = iapShopOutlineColour;
    SetShown(iapShop, true);
    if (!tabButtons.empty() && tabButtons.front()) tabButtons.front()->SelectTab();
    // CloseUpsell and CloseConfirmPurchaseUi bring back the page remembered here.
    lastOpenStore = iapShop;
    if (storeCanvas) storeCanvas->SetEnabled(true);
}

void StoreManager::CloseStore() {
    if (storeCanvas) storeCanvas->SetEnabled(false);
    storeIsOpen = false;
    IAPsEvents::StoreOpen(false);
    PlayBackSound();
}

// The index of the matching key is the shop id, so kItemKeys must keep the order of ItemId:
// "fastReload" is found at index 2, which is kFastReload.
std::int32_t StoreManager::ItemIdOf(std::string_view item) {
    for (int i = 0; i < kItemCount; ++i)
        if (kItemKeys[i] == item) return i;
    return kNoItem;
}

int StoreManager::CostOf(std::int32_t id) const {
    switch (id) {
        case kExtraLife:
            return extraLifeCost;
        case kMoreAmmo:
            return moreAmmoCost;
        case kFastReload:
            return fastReloadCost;
        case kBetterLuck:
            return betterLuckCost;
        case kLaserSight:
            return laserSightCost;
        default:
            return -1;
    }
}

// The texts are views, not copies: the cost points into this object's strings, which must not be
// changed while a view is in use. Any id outside the first four gives the laser sight, so callers
// check the id first.
StoreManager::ItemView StoreManager::ViewOf(std::int32_t id) const {
    switch (id) {
        case kExtraLife:
            return {extraLifeItemName, extraLifeItemDesc, extraLifeCostString, extraLifeImage};
        case kMoreAmmo:
            return {moreAmmoItemName, moreAmmoItemDesc, moreAmmoCostString, moreAmmoImage};
        case kFastReload:
            return {fastReloadItemName, fastReloadItemDesc, fastReloadCostString, fastReloadImage};
        case kBetterLuck:
            return {betterLuckItemName, betterLuckItemDesc, betterLuckCostString, betterLuckImage};
        default:
            return {laserSightItemName, laserSightItemDesc, laserSightCostString, laserSightImage};
    }
}

void StoreManager::PurchaseIapItem(std::string_view item) {
    // One item at a time: a second buy while a panel shows is not taken.
    if (itemBeingPurchasedId != kNoItem) return;
    const std::int32_t id = ItemIdOf(item);
    const CurrencyManager* currency = CurrencyManager::_currencyManager;
    // The key is tested before the cost because CostOf gives -1 for an unknown id, which a balance
    // of zero would cover. With a balance of 180, an item at 150 goes on to the confirmation and
    // one at 200 gets the notice. The notice leaves itemBeingPurchasedId unset, so another item
    // can be tried afterwards.
    if (id == kNoItem || !currency || currency->playerCurrentCurrency < CostOf(id)) {
        DisplayCantAffordUpsell();
        return;
    }
    itemBeingPurchasedId = id;
    StartRoutine(ConfirmationRoutine(ViewOf(id)));
}

// Fills and shows the panel, waits for the player's answer, then buys or closes. The buttons are
// shown each time because PurchaseComplete hides them after a sale.
eng::Routine StoreManager::ConfirmationRoutine(ItemView item) {
    confirmingPurchase = true;
    SetTabsActive(false);
    SetShown(iapShop, false);
    SetText(confirmationItemNameText, item.name);
    SetText(confirmationItemDescText, item.description);
    SetText(confirmationItemCostText, item.cost);
    if (confirmPurchaseItemImage) confirmPurchaseItemImage->sprite = item.picture;
    SetShown(confirmPurchaseUi, true);
    SetShown(confirmButton, true);
    SetShown(cancelButton, true);
    PlaySelectSound();

    co_await eng::WaitUntil{[this] { return !confirmingPurchase; }};

    if (itemBought) {
        // The currency manager takes one change at a time: the purchase waits for a count
        // still running (an award, the last purchase's spend) so that its cost is paid.
        co_await eng::WaitUntil{[] {
            const CurrencyManager* currency = CurrencyManager::_currencyManager;
            return !currency || !currency->changingPlayerCurrency;
        }};
    }
    // BuyItem can still refuse, since the balance is checked again at this point and may have
    // changed while the panel was up. A refusal ends like a cancel, with the panel closed and the
    // back sound.
    if (itemBought && BuyItem(itemBeingPurchasedId)) {
        StartRoutine(PurchaseComplete());
        PlaySelectSound();
    } else {
        CloseConfirmPurchaseUi();
        PlayBackSound();
    }
    // Cleared for the next panel: left set, it would turn a later cancel into a purchase.
    itemBought = false;
    co_await eng::NextFrame{};
}

// Buys a single unit, which adds gamesPerPurchase games, 3 by default. False means nothing was
// sold.
bool StoreManager::BuyItem(std::int32_t id) {
    IAPsManager* boosters = IAPsManager::_iapsManager;
    if (!boosters) return false;
    switch (id) {
        case kExtraLife:
            return boosters->PurchaseExtraLife(1);
        case kMoreAmmo:
            return boosters->PurchaseMoreAmmo(1);
        case kFastReload:
            return boosters->PurchaseFastReload(1);
        case kBetterLuck:
            return boosters->PurchaseBetterLuck(1);
        case kLaserSight:
            return boosters->PurchaseLaserSight(1);
        default:
            return false;
    }
}

// Turns the confirmation panel into the notice by blanking its texts and hiding its buttons. The
// item id stays set until the panel closes, so no other purchase starts during the notice.
eng::Routine StoreManager::PurchaseComplete() {
    SetText(confirmationItemNameText, "");
    SetText(confirmationItemDescText, "");
    SetText(confirmationItemCostText, "");
    SetShown(confirmButton, false);
    SetShown(cancelButton, false);
    if (purchaseCompleteText) purchaseCompleteText->gameObject().SetActive(true);
    co_await eng::CountDown{kPurchaseCompleteSeconds, true};
    CloseConfirmPurchaseUi();
}

void StoreManager::ConfirmPurchase() {
    // Takes only the first answer: a second press, or one after a cancel, finds the flag down and
    // buys nothing.
    if (!confirmingPurchase) return;
    confirmingPurchase = false;
    itemBought = true;
}

// Leaves itemBought as it is, so a cancel that comes after a confirm does not undo it.
void StoreManager::PurchaseCancelled() {
    confirmingPurchase = false;
}

// Hides the page and switches the tabs off while the notice is up; CloseUpsell reverses both.
void StoreManager::DisplayCantAffordUpsell() {
    SetTabsActive(false);
    SetShown(iapShop, false);
    SetShown(cantAffordPopupUi, true);
    PlayBackSound();
}

void StoreManager::UpsellBackButton() {
    PlayBackSound();
    CloseUpsell();
}

void StoreManager::CloseUpsell() {
    SetShown(cantAffordPopupUi, false);
    SetShown(lastOpenStore, true);
    SetTabsActive(true);
}

// Shared end of a cancelled, refused or completed purchase. Clearing the id is what lets
// PurchaseIapItem take the next item.
void StoreManager::CloseConfirmPurchaseUi() {
    itemBeingPurchasedId = kNoItem;
    if (purchaseCompleteText) purchaseCompleteText->gameObject().SetActive(false);
    SetShown(confirmPurchaseUi, false);
    SetShown(lastOpenStore, true);
    SetTabsActive(true);
}

void StoreManager::SetTabsActive(bool active) {
    for (InterfaceTabButtons* tab : tabButtons)
        if (tab) tab->SetActiveState(active);
}
