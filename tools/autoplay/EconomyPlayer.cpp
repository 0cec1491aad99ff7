/*
 * Decides the autoplayer's next tap outside play by looking at what is on screen, in a fixed
 * order: a running advert, an advert offer, the open shop, then a way into the shop. Act returns
 * true while a screen still needs attention, even if it only waits, and false when play may go on.
 * It keeps no record of the screen it was on; nextItem_ is the only state that changes, and it
 * rotates the purchases.
 */
#include "tools/autoplay/EconomyPlayer.h"

#include "economy/CurrencyManager.h"
#include "economy/StoreManager.h"
#include "platform/ads/LocalAdvertService.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

int EconomyPlayer::Affordable() const {
    const CurrencyManager* currency = CurrencyManager::_currencyManager;
    const StoreManager* store = refs_.store;
    if (!currency || !store) return -1;
    for (int k = 0; k < StoreManager::kItemCount; ++k) {
        // The search wraps round: were there five items and nextItem_ 3, the order would be 3, 4,
        // 0, 1, 2.
        const int i = (nextItem_ + k) % StoreManager::kItemCount;
        if (currency->playerCurrentCurrency >= store->CostOf(i)) return i;
    }
    return -1;
}

// Needs refs_.store to be set, which Act checks before calling.
bool EconomyPlayer::ActInTheShop() {
    const StoreManager& store = *refs_.store;
    if (PlayerHands::Usable(refs_.confirmPurchaseButton)) {
        hands_.Tap(refs_.confirmPurchaseButton);
        // Starting the next search after this item is what makes purchases rotate; otherwise the
        // first affordable one would be bought again and again.
        nextItem_ = (store.itemBeingPurchasedId + 1) % StoreManager::kItemCount;
        return true;
    }
    if (PlayerHands::Usable(refs_.upsellBackButton)) {
        hands_.Tap(refs_.upsellBackButton);
        return true;
    }
    // The purchase-complete notice: wait for the page to come back.
    if (!store.iapShop || !store.iapShop->activeSelf()) return true;
    const int item = shop_ ? Affordable() : -1;
    if (item >= 0 && PlayerHands::Usable(refs_.buyButtons[item])) {
        hands_.Tap(refs_.buyButtons[item]);
        return true;
    }
    // Nothing more to buy once the last purchase has been counted out.
    const CurrencyManager* currency = CurrencyManager::_currencyManager;
    // Closing waits until the balance has stopped changing.
    if (item < 0 && currency && !currency->changingPlayerCurrency &&
        PlayerHands::Usable(refs_.shopCloseButton))
        hands_.Tap(refs_.shopCloseButton);
    return true;
}

bool EconomyPlayer::Act() {
    if (const eng::LocalAdvertService* service = refs_.advertService;
        service && service->showing()) {
        // Until the advert has run out there is no tap, but Act still returns true so that nothing
        // else is pressed meanwhile.
        if (service->watchedToTheEnd()) hands_.Tap(refs_.advertCloseButton);
        return true;
    }
    if (PlayerHands::Usable(refs_.watchAdButton)) {
        hands_.Tap(adverts_ ? refs_.watchAdButton : refs_.noThanksButton);
        return true;
    }
    if (refs_.store && refs_.store->storeIsOpen) return ActInTheShop();
    if (!shop_ || Affordable() < 0) return false;
    // The shop's doors: a reward popup's shop choice, the home screen's SHOP, and from the
    // results the way home.
    for (eng::Button* door : {refs_.goToShopButton, refs_.shopButton, refs_.exitButton})
        if (PlayerHands::Usable(door)) {
            hands_.Tap(door);
            return true;
        }
    return false;
}
