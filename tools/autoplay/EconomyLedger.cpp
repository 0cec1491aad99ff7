/*
 * Works out what the currency balance ought to be from two outside signs, reward popups and rises
 * in the booster counters, and compares that with the real balance. Awards arrive by event through
 * OnRewardPopup, subscribed for exactly the object's lifetime, while purchases are found by
 * polling in Check. Both count only once Check has opened the books, which fixes the opening
 * balance and the counters that later differences are measured from.
 */
#include "tools/autoplay/EconomyLedger.h"

#include <cstdio>
#include <cstdlib>

#include "core/GameEvents.h"
#include "economy/CurrencyManager.h"
#include "economy/IAPsManager.h"
#include "economy/StoreManager.h"
#include "platform/ui/Text.h"
#include "ui/MainMenuOptions.h"

EconomyLedger::EconomyLedger() {
    GameEvents::OnRewardCurrencyPopup.Subscribe<&EconomyLedger::OnRewardPopup>(this);
}

EconomyLedger::~EconomyLedger() {
    GameEvents::OnRewardCurrencyPopup.Unsubscribe<&EconomyLedger::OnRewardPopup>(this);
}

// An award's popup names its amount before it opens; the balance takes it in the same frame.
void EconomyLedger::OnRewardPopup(bool shown) {
    const CurrencyManager* currency = CurrencyManager::_currencyManager;
    // Popups before the books open are skipped: opening_ is read from the balance later, so
    // counting them here too would book them twice.
    if (!open_ || !shown || !currency || !currency->rewardValueText) return;
    // strtol stops at the first character that is not a digit and gives 0 when there is no leading
    // number, so the popup text has to start with the plain amount.
    awarded_ += std::strtol(currency->rewardValueText->text().c_str(), nullptr, 10);
}

// The order here is the booster index that Check hands to CostOf, so it has to match the shop's
// order. The manager is dereferenced untested; Check makes sure it exists first.
void EconomyLedger::ReadCounters(std::int32_t counters[kBoosters]) const {
    const IAPsManager& b = *IAPsManager::_iapsManager;
    const std::int32_t now[kBoosters] = {b.extraLifeRemaining, b.moreAmmoRemaining,
                                         b.fastReloadRemaining, b.betterLuckRemaining,
                                         b.laserSightRemaining};
    for (int i = 0; i < kBoosters; ++i) counters[i] = now[i];
}

bool EconomyLedger::Check(char* message, int size) {
    const CurrencyManager* currency = CurrencyManager::_currencyManager;
    const IAPsManager* boosters = IAPsManager::_iapsManager;
    const StoreManager* store = StoreManager::_storeManager;
    if (!currency || !boosters || !store) return true;
    if (!open_) {
        const MainMenuOptions* menu = MainMenuOptions::_mainMenuOptions;
        if (!menu || !menu->homeScreenActive) return true;
        open_ = true;
        opening_ = currency->playerCurrentCurrency;
        ReadCounters(counters_);
    }
    if (currency->playerCurrentCurrency < 0) {
        std::snprintf(message, size, "the balance is %d, below 0",
                      static_cast<int>(currency->playerCurrentCurrency));
        return false;
    }
    std::int32_t now[kBoosters];
    ReadCounters(now);
    for (int i = 0; i < kBoosters; ++i) {
        if (now[i] < 0) {
            std::snprintf(message, size, "booster %d has %d games left, below 0", i,
                          static_cast<int>(now[i]));
            return false;
        }
        // A rise is a purchase (the application of a booster only lowers a counter).
        const std::int32_t added = now[i] - counters_[i];
        if (added > 0) {
            // With 3 games per purchase, a counter going from 1 to 7 gives 6 / 3 = 2 purchases,
            // charged at twice the item's cost.
            const int bought = added / boosters->gamesPerPurchase;
            spent_ += static_cast<std::int64_t>(bought) * store->CostOf(i);
            purchases_ += bought;
        }
        // Falls are stored as well, so the next purchase is measured from the lowered count and
        // not from an old peak.
        counters_[i] = now[i];
    }
    const std::int64_t expected = opening_ + awarded_ - spent_;
    if (currency->playerCurrentCurrency != expected) {
        std::snprintf(
            message, size, "the balance is %d but %lld were awarded and %lld spent from %lld",
            static_cast<int>(currency->playerCurrentCurrency), static_cast<long long>(awarded_),
            static_cast<long long>(spent_), static_cast<long long>(opening_));
        return false;
    }
    return true;
}
