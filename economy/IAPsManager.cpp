/*
 * Keeps the games left on each booster, takes one off each when play begins and adds more when the
 * shop sells them. The public Use and Purchase methods pick a counter, a label and an event or a
 * cost, and hand them to the private Use and Purchase, which do the work. Counters reach the
 * record in two ways: ApplyBoosts saves after its uses, while a purchase relies on the save made
 * by the currency manager's spend. Costs come from the shop and the balance from the currency
 * manager, both found through their static pointers.
 */
#include "economy/IAPsManager.h"

#include <algorithm>
#include <cstdio>

#include "core/GameEvents.h"
#include "economy/CurrencyManager.h"
#include "economy/IAPsEvents.h"
#include "economy/StoreManager.h"
#include "persistence/SaveGameManager.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Text.h"

namespace {

// Sixteen characters hold any 32-bit value: the longest, -2147483648, takes 11 and the terminator
// one more.
void ShowCounter(eng::Text* text, std::int32_t value) {
    if (!text) return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    text->SetText(digits);
}

// The cost is picked by member pointer and read at the moment of purchase. Without a shop the
// result is -1, which Purchase refuses.
int CostOf(int StoreManager::*cost) {
    return StoreManager::_storeManager ? StoreManager::_storeManager->*cost : -1;
}

}  // namespace

void IAPsManager::Awake() {
    eng::ClaimSingleton(_iapsManager, this);
}

void IAPsManager::OnEnable() {
    GameEvents::OnBeginGameplay.Subscribe<&IAPsManager::ApplyBoosts>(this);
}

void IAPsManager::OnDisable() {
    GameEvents::OnBeginGameplay.Unsubscribe<&IAPsManager::ApplyBoosts>(this);
}

void IAPsManager::OnDestroy() {
    eng::ReleaseSingleton(_iapsManager, this);
}

void IAPsManager::ApplyBoosts() {
    if (extraLifeRemaining > 0) UseExtraLife();
    if (moreAmmoRemaining > 0) UseMoreAmmo();
    if (fastReloadRemaining > 0) UseFastReload();
    if (betterLuckRemaining > 0) UseBetterLuck();
    if (laserSightRemaining > 0) UseLaserSight();
    // Saved once, after the last counter has gone down, so the record holds all of this game's
    // uses.
    if (SaveGameManager::_saveGameManger) SaveGameManager::_saveGameManger->SaveGame();
}

// Raises the event, then takes one game off, so 3 becomes 2. The check that games are left is in
// ApplyBoosts, not here: at zero the event is still raised and the counter stays at zero.
void IAPsManager::Use(std::int32_t& counter, void (*trigger)(), eng::Text* text) {
    trigger();
    counter = std::max<std::int32_t>(0, counter - 1);
    ShowCounter(text, counter);
}

void IAPsManager::UseExtraLife() {
    Use(extraLifeRemaining, &IAPsEvents::ExtraLifeInUse, extraLifeRemainingText);
}
void IAPsManager::UseMoreAmmo() {
    Use(moreAmmoRemaining, &IAPsEvents::MoreAmmoInUse, moreAmmoRemainingText);
}
void IAPsManager::UseFastReload() {
    Use(fastReloadRemaining, &IAPsEvents::FastReloadInUse, fastReloadRemainingText);
}
void IAPsManager::UseBetterLuck() {
    Use(betterLuckRemaining, &IAPsEvents::BetterLuckInUse, betterLuckRemainingText);
}
void IAPsManager::UseLaserSight() {
    Use(laserSightRemaining, &IAPsEvents::LaserSightInUse, laserSightRemainingText);
}

bool IAPsManager::Purchase(std::int32_t& counter, int singleItemCost, int quantity,
                           eng::Text* text) {
    CurrencyManager* currency = CurrencyManager::_currencyManager;
    const int cost = PurchaseCost(quantity, singleItemCost);
    // All checks come before the first change. The one on changingPlayerCurrency is needed because
    // the result of SpendCurrency is not read below: a spend refused there would leave the games
    // added but unpaid. With a cost of 200, one item needs a balance of 200 or more and adds 1 x 3
    // games by default.
    if (!currency || quantity <= 0 || singleItemCost < 0 || currency->changingPlayerCurrency ||
        currency->playerCurrentCurrency < cost)
        return false;
    // The counter first: the spend saves the record, counter and balance together.
    counter += GamesToAdd(quantity);
    currency->SpendCurrency(cost);
    ShowCounter(text, counter);
    return true;
}

bool IAPsManager::PurchaseExtraLife(int quantityPurchased) {
    return Purchase(extraLifeRemaining, CostOf(&StoreManager::extraLifeCost), quantityPurchased,
                    extraLifeRemainingText);
}
bool IAPsManager::PurchaseMoreAmmo(int quantityPurchased) {
    return Purchase(moreAmmoRemaining, CostOf(&StoreManager::moreAmmoCost), quantityPurchased,
                    moreAmmoRemainingText);
}
bool IAPsManager::PurchaseFastReload(int quantityPurchased) {
    return Purchase(fastReloadRemaining, CostOf(&StoreManager::fastReloadCost), quantityPurchased,
                    fastReloadRemainingText);
}
bool IAPsManager::PurchaseBetterLuck(int quantityPurchased) {
    return Purchase(betterLuckRemaining, CostOf(&StoreManager::betterLuckCost), quantityPurchased,
                    betterLuckRemainingText);
}
bool IAPsManager::PurchaseLaserSight(int quantityPurchased) {
    return Purchase(laserSightRemaining, CostOf(&StoreManager::laserSightCost), quantityPurchased,
                    laserSightRemainingText);
}

void IAPsManager::LoadInUserValues() {
    ShowCounter(extraLifeRemainingText, extraLifeRemaining);
    ShowCounter(moreAmmoRemainingText, moreAmmoRemaining);
    ShowCounter(fastReloadRemainingText, fastReloadRemaining);
    ShowCounter(betterLuckRemainingText, betterLuckRemaining);
    ShowCounter(laserSightRemainingText, laserSightRemaining);
}
