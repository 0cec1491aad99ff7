#include "ui/MainMenuOptions.h"

#include "audio/UiSoundsManager.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/LaunchSequenceManager.h"
#include "economy/CurrencyManager.h"
#include "economy/IAPsEvents.h"
#include "economy/RepeatPlayReward.h"
#include "economy/StoreManager.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AchivementsManager.h"
#include "services/HiscoresManager.h"

namespace {

void PlaySelectSound() {
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
}

void SetCurrencyDisplay(bool shown) {
    if (CurrencyManager::_currencyManager)
        CurrencyManager::_currencyManager->SetPlayerCurrencyCanvasState(shown);
}

}  // namespace

void MainMenuOptions::Awake() {
    eng::ClaimSingleton(_mainMenuOptions, this);
}

void MainMenuOptions::Start() {
    // The chosen mood is named from the start; a loaded record names its own later.
    if (GameManager::_gameManager) GameManager::_gameManager->LoadMusicMoodChoice();
}

void MainMenuOptions::OnEnable() {
    GameEvents::OnShowMainMenu.Subscribe<&MainMenuOptions::EnableMainMenu>(this);
    GameEvents::OnRewardCurrencyPopup.Subscribe<&MainMenuOptions::PopupStateSetter>(this);
    IAPsEvents::OnSetStoreOpenState.Subscribe<&MainMenuOptions::PopupStateSetter>(this);
}

void MainMenuOptions::OnDisable() {
    GameEvents::OnShowMainMenu.Unsubscribe<&MainMenuOptions::EnableMainMenu>(this);
    GameEvents::OnRewardCurrencyPopup.Unsubscribe<&MainMenuOptions::PopupStateSetter>(this);
    IAPsEvents::OnSetStoreOpenState.Unsubscribe<&MainMenuOptions::PopupStateSetter>(this);
}

void MainMenuOptions::OnDestroy() {
    eng::ReleaseSingleton(_mainMenuOptions, this);
}

void MainMenuOptions::PlayGame() {
    if (clickedPlay) return;
    clickedPlay = true;
    PlaySelectSound();
    // The title's fade-out starts with the game: LaunchSequenceManager hears OnStartGame.
    GameEvents::StartTheGame();
    if (homeMenuCanvas) homeMenuCanvas->SetEnabled(false);
    DisablePlayerCurrencyHUD();
    homeScreenActive = false;
}

void MainMenuOptions::OpenCharacterSettings() {
    // The character-colour page is not built yet: nothing opens.
}

void MainMenuOptions::ViewLeaderboards() {
    // The hiscores page is not built yet: nothing opens.
}

void MainMenuOptions::OpenShop() {
    // The booster shop is not built yet: nothing opens.
}

void MainMenuOptions::OpenSettings() {
    // The settings page is not built yet: nothing opens.
}

void MainMenuOptions::OpenAchievements() {
    // The badges page is not built yet: nothing opens.
}

void MainMenuOptions::ChangeMusicMoodText(std::string_view newText) {
    if (musicMoodText) musicMoodText->SetText(newText);
}

void MainMenuOptions::EnablePlayerCurrencyHUD() {
    SetCurrencyDisplay(true);
}

void MainMenuOptions::DisablePlayerCurrencyHUD() {
    SetCurrencyDisplay(false);
}

void MainMenuOptions::EnableHomeScreen() {
    if (homeMenuCanvas) homeMenuCanvas->SetEnabled(true);
    homeScreenActive = true;
}

void MainMenuOptions::EnableMainMenu() {
    clickedPlay = false;
    EnableHomeScreen();
    EnablePlayerCurrencyHUD();
    if (RepeatPlayReward::_repeatPlayReward)
        RepeatPlayReward::_repeatPlayReward->CheckThanksRewardEligibility();
}

void MainMenuOptions::PopupStateSetter(bool state) {
    const bool shopOpen = StoreManager::IsOpen();
    if (!shopOpen && _launchSequenceManager && _launchSequenceManager->gameTitleImage)
        _launchSequenceManager->gameTitleImage->SetEnabled(!state);

    // The pages that hide the home screen without a canvas of their own here leave it alone.
    const bool hiscores =
        HiscoresManager::_hiscoresManager && HiscoresManager::_hiscoresManager->hiscoresActive;
    const bool badges = AchivementsManager::_achievementsManager &&
                        AchivementsManager::_achievementsManager->achievementsActive;
    if (hiscores || badges || !homeScreenActive || (!state && shopOpen)) return;
    if (homeMenuCanvas) homeMenuCanvas->SetEnabled(!state);
}
