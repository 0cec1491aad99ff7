#include "economy/AdsManager.h"

#include "core/GameEvents.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Canvas.h"
#include "results/GameOverScreen.h"

void AdsManager::Awake() {
    eng::ClaimSingleton(_adsManager, this);
}

void AdsManager::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&AdsManager::HideAdPopup>(this);
}

void AdsManager::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&AdsManager::HideAdPopup>(this);
}

void AdsManager::OnDestroy() {
    eng::ReleaseSingleton(_adsManager, this);
}

void AdsManager::ShowAdPopup() {
    if (adPopupCanvas) adPopupCanvas->SetEnabled(true);
    // No advertising service is connected, so no advert is ever ready: the offer closes at once.
    NoThanksButtonPressed();
}

void AdsManager::NoThanksButtonPressed() {
    HideAdPopup();
    GameOverScreen* screen = GameOverScreen::_gameOverScreen;
    if (screen && screen->gameOverScreenActive) screen->showingAdPopup = false;
}

void AdsManager::HideAdPopup() {
    if (adPopupCanvas) adPopupCanvas->SetEnabled(false);
}
