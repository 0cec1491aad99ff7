/*
 * Offers an advert, passes the request to the advert client and turns its answer into a reward or
 * a closed popup. The client answers through the listener methods. advertAskedFor_ is up from the
 * request until the answer, so that OnAdvertError can tell a failed advert from an unrelated
 * error.
 */
#include "economy/AdsManager.h"

#include "core/GameEvents.h"
#include "economy/CurrencyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "results/GameOverScreen.h"

namespace {

template <class W>
void SetShown(W* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

}  // namespace

void AdsManager::Awake() {
    if (!eng::ClaimSingleton(_adsManager, this)) return;
    // Remembered because AdAvailableGfx overwrites the outline's colour and needs this one to
    // restore it.
    if (watchAdOutline) outlineColourDefault = watchAdOutline->color;
}

void AdsManager::Start() {
    if (!advertClient) return;
    // Set before Initialize, so an answer given during initialisation already has a listener.
    advertClient->SetListener(this);
    advertClient->Initialize(gameIdString, testMode);
}

void AdsManager::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&AdsManager::HideAdPopup>(this);
}

void AdsManager::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&AdsManager::HideAdPopup>(this);
}

void AdsManager::OnDestroy() {
    // Only the instance holding the singleton detaches the listener, so a duplicate being
    // destroyed does not cut off the real one. The test must come before the claim is released.
    if (advertClient && _adsManager == this) advertClient->SetListener(nullptr);
    eng::ReleaseSingleton(_adsManager, this);
}

void AdsManager::ShowAdPopup() {
    if (adPopupCanvas) adPopupCanvas->SetEnabled(true);
    if (advertClient && advertClient->IsReady(myPlacementId))
        AdAvailableGfx(true);
    else
        NoThanksButtonPressed();
}

void AdsManager::AdAvailableGfx(bool state) {
    if (watchAdButton) watchAdButton->SetInteractable(state);
    SetShown(watchAdNotAvailableText, !state);
    SetShown(watchAdRewardText, state);
    SetShown(watchAdRewardIcon, state);
    SetShown(watchButtonHeaderText, state);
    if (watchAdOutline)
        watchAdOutline->color = state ? outlineColourDefault : outlineUnavailableColour;
}

void AdsManager::WatchAdButtonPressed() {
    // Stops a second press from asking for another advert; OnAdvertReady or AdAvailableGfx(true)
    // enables the button again.
    if (watchAdButton) watchAdButton->SetInteractable(false);
    HideAdPopup();
    // Raised before Show, in case the client reports an error before that call returns.
    advertAskedFor_ = true;
    if (advertClient) advertClient->Show(myPlacementId);
}

void AdsManager::NoThanksButtonPressed() {
    HideAdPopup();
    GameOverScreen* screen = GameOverScreen::_gameOverScreen;
    if (screen && screen->gameOverScreenActive) screen->showingAdPopup = false;
}

void AdsManager::HideAdPopup() {
    if (adPopupCanvas) adPopupCanvas->SetEnabled(false);
}

void AdsManager::OnAdvertReady(std::string_view placementId) {
    if (placementId == myPlacementId && watchAdButton) watchAdButton->SetInteractable(true);
}

void AdsManager::OnAdvertStarted(std::string_view) {}

void AdsManager::OnAdvertFinished(std::string_view, eng::AdvertResult result) {
    advertAskedFor_ = false;
    CurrencyManager* currency = CurrencyManager::_currencyManager;
    if (!currency) return;
    // GiveCurrency drops an award while another is being counted, so the reward goes through the
    // version that waits. Any other result closes the popup and lets the game-over screen go on.
    if (result == eng::AdvertResult::Finished)
        currency->GiveCurrencyWhenFree(adRewardAmount, true, currency->earnedCurrencyString);
    else
        currency->TriggerClosePopupEvent();
}

// An error is no answer: an advert asked for that the service gives up on counts as failed,
// or the game-over screen would wait for it for ever.
void AdsManager::OnAdvertError(std::string_view message) {
    // The length is passed because a string_view need not end in a null character.
    eng::Log::Warning("adverts: %.*s", static_cast<int>(message.size()), message.data());
    if (advertAskedFor_) OnAdvertFinished(myPlacementId, eng::AdvertResult::Failed);
}
