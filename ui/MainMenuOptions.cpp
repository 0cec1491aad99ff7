/*
 * Moves the player between menu pages by switching canvases and by telling the settings, hiscores,
 * badge and shop objects to show theirs. Page buttons hide the home canvas first, and
 * ReturnToMainMenu closes the pages and shows home again. homeScreenActive, customizerActive and
 * howToActive record where the player is, and PopupStateSetter reads them to choose the canvas to
 * hide and later restore. clickedPlay and clickedQuit block repeated presses until OnShowMainMenu
 * runs EnableMainMenu.
 */
#include "ui/MainMenuOptions.h"

#include "audio/IOnOffState.h"
#include "audio/UiSoundsManager.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/LaunchSequenceManager.h"
#include "economy/CurrencyManager.h"
#include "economy/IAPsEvents.h"
#include "economy/RepeatPlayReward.h"
#include "economy/StoreManager.h"
#include "persistence/SaveGameManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AchivementsManager.h"
#include "services/HiscoresManager.h"
#include "ui/CreditsScroller.h"
#include "ui/PauseGame.h"

namespace {

// Upper limit, in real seconds, on how long quitting waits for the save to settle.
constexpr double kQuitSaveWaitSeconds = 3.0;

void PlaySelectSound() {
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
}

void SetCurrencyDisplay(bool shown) {
    if (CurrencyManager::_currencyManager)
        CurrencyManager::_currencyManager->SetPlayerCurrencyCanvasState(shown);
}

}  // namespace

void MainMenuOptions::Awake() {
    if (!eng::ClaimSingleton(_mainMenuOptions, this)) return;
    // If the toggle object is unset or has no such component, the pointer is null and the matching
    // Adjust method only plays the click sound.
    if (musicSetting) _IMusic = musicSetting->GetComponent<IOnOffState>();
    if (soundsSetting) _ISounds = soundsSetting->GetComponent<IOnOffState>();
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
    // Set before the start event goes out, so a second press, even one arriving while handlers
    // run, can't start the game twice.
    if (clickedPlay) return;
    clickedPlay = true;
    PlaySelectSound();
    // The title's fade-out starts with the game: LaunchSequenceManager hears OnStartGame.
    GameEvents::StartTheGame();
    if (homeMenuCanvas) homeMenuCanvas->SetEnabled(false);
    DisablePlayerCurrencyHUD();
    // Cleared so that a popup closing during play doesn't bring the home canvas back:
    // PopupStateSetter returns early when this is false and no page flag is set.
    homeScreenActive = false;
}

void MainMenuOptions::OpenCharacterSettings() {
    PlaySelectSound();
    if (homeMenuCanvas) homeMenuCanvas->SetEnabled(false);
    if (characterSettingsCanvas) characterSettingsCanvas->SetEnabled(true);
    // PopupStateSetter tests this flag first, so a popup over this page hides and restores the
    // colour canvas and leaves the home canvas hidden.
    customizerActive = true;
}

void MainMenuOptions::ViewLeaderboards() {
    PlaySelectSound();
    if (homeMenuCanvas) homeMenuCanvas->SetEnabled(false);
    if (HiscoresManager::_hiscoresManager)
        HiscoresManager::_hiscoresManager->SetHiscoreActiveState(true);
}

void MainMenuOptions::OpenShop() {
    PlaySelectSound();
    if (homeMenuCanvas) homeMenuCanvas->SetEnabled(false);
    if (StoreManager::_storeManager) StoreManager::_storeManager->OpenStoreFromMenu();
}

void MainMenuOptions::ShowHowToPlay() {
    PlaySelectSound();
    if (homeMenuCanvas) homeMenuCanvas->SetEnabled(false);
    if (howToCanvas) howToCanvas->SetEnabled(true);
    howToActive = true;
}

void MainMenuOptions::QuitGame() {
    // One press starts one routine; further presses during the wait would otherwise request more
    // saves.
    if (clickedQuit) return;
    clickedQuit = true;
    StartRoutine(SaveAndQuit());
}

// The sliders, colours and mood reach the file only with a save of the player record, so
// leaving from the menu saves first, then waits for the write (not long for a slow service).
eng::Routine MainMenuOptions::SaveAndQuit() {
    // Without a save manager there is nothing to wait for and the application quits at once.
    SaveGameManager* save = SaveGameManager::_saveGameManger;
    if (save) {
        save->SaveGame();
        // The deadline is fixed once, before waiting. Asked at 12.0 s, the routine quits as soon
        // as the saves settle, or at 15.0 s if they haven't.
        const double giveUp = eng::Time::realtimeSinceStartup() + kQuitSaveWaitSeconds;
        // The condition holds the plain save pointer across frames, so the manager has to outlive
        // the wait.
        co_await eng::WaitUntil{[save, giveUp] {
            return save->savesSettled() || eng::Time::realtimeSinceStartup() >= giveUp;
        }};
    }
    eng::Application::Quit();
}

void MainMenuOptions::OpenSettings() {
    PlaySelectSound();
    // Must come before OpenFromMainMenu, because it also closes the settings menu through
    // SetPauseMenuState(false); in the reverse order the page would shut as soon as it opened.
    DisableAllMenuCanvases();
    if (_pauseSettings) _pauseSettings->OpenFromMainMenu();
}

void MainMenuOptions::OpenAchievements() {
    PlaySelectSound();
    // Same order as for settings: this call switches the badge page off, so the page is switched
    // on afterwards.
    DisableAllMenuCanvases();
    if (AchivementsManager::_achievementsManager)
        AchivementsManager::_achievementsManager->SetActiveState(true);
}

void MainMenuOptions::ShowCredits() {
    PlaySelectSound();
    if (homeMenuCanvas) homeMenuCanvas->SetEnabled(false);
    DisablePlayerCurrencyHUD();
    // The canvas is enabled before the roll starts. StartCredits puts the block back at its
    // starting position, so each visit begins from the top of the credits.
    if (creditsCanvas) creditsCanvas->SetEnabled(true);
    if (_creditsScroller) _creditsScroller->StartCredits();
}

void MainMenuOptions::AdjustMusic() {
    PlaySelectSound();
    if (_IMusic) _IMusic->AdjustState();
}

void MainMenuOptions::AdjustSounds() {
    PlaySelectSound();
    if (_ISounds) _ISounds->AdjustState();
}

void MainMenuOptions::ReturnToMainMenu() {
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlayBackSound();
    // The pages are closed first because this call also hides the home canvas, which
    // EnableHomeScreen then shows again.
    DisableAllMenuCanvases();
    EnableHomeScreen();
    EnablePlayerCurrencyHUD();
}

void MainMenuOptions::DisableAllMenuCanvases() {
    if (homeMenuCanvas) homeMenuCanvas->SetEnabled(false);
    if (characterSettingsCanvas) characterSettingsCanvas->SetEnabled(false);
    // The page flags are cleared together with their canvases; a stale one would make the next
    // popup restore a page that had been closed. homeScreenActive is left alone, since moving
    // between pages doesn't leave the menus.
    customizerActive = false;
    if (creditsCanvas) creditsCanvas->SetEnabled(false);
    if (howToCanvas) howToCanvas->SetEnabled(false);
    howToActive = false;
    if (_pauseSettings) _pauseSettings->SetPauseMenuState(false);
    if (HiscoresManager::_hiscoresManager)
        HiscoresManager::_hiscoresManager->SetHiscoreActiveState(false);
    if (AchivementsManager::_achievementsManager)
        AchivementsManager::_achievementsManager->SetActiveState(false);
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

// Starts a new visit of the menu: both press guards are released here, and nowhere else in this
// class. ReturnToMainMenu leaves them as they are because it stays within the same visit.
void MainMenuOptions::EnableMainMenu() {
    clickedPlay = false;
    clickedQuit = false;
    EnableHomeScreen();
    EnablePlayerCurrencyHUD();
    if (RepeatPlayReward::_repeatPlayReward)
        RepeatPlayReward::_repeatPlayReward->CheckThanksRewardEligibility();
}

// A true state means something is in front, so visibility is the inverse of it. For example, with
// the how-to page open, true disables howToCanvas and false enables it again, while the home
// canvas is not touched.
void MainMenuOptions::PopupStateSetter(bool state) {
    const bool shopOpen = StoreManager::IsOpen();
    // With the shop open the title keeps its present state, so a popup closing over the shop
    // doesn't reveal it.
    if (!shopOpen && _launchSequenceManager && _launchSequenceManager->gameTitleImage)
        _launchSequenceManager->gameTitleImage->SetEnabled(!state);

    // The pages that hide the home screen without a canvas of their own here leave it alone.
    const bool hiscores =
        HiscoresManager::_hiscoresManager && HiscoresManager::_hiscoresManager->hiscoresActive;
    const bool badges = AchivementsManager::_achievementsManager &&
                        AchivementsManager::_achievementsManager->achievementsActive;
    const bool settings = _pauseSettings && _pauseSettings->pauseMenuActive;
    // The home canvas is the fallback, reached when no page is open and the player is in the
    // menus. A popup that closes while the shop is still open also returns early, which keeps home
    // hidden behind the shop.
    eng::Canvas* canvas = homeMenuCanvas;
    if (customizerActive)
        canvas = characterSettingsCanvas;
    else if (howToActive)
        canvas = howToCanvas;
    else if (hiscores || badges || settings || !homeScreenActive || (!state && shopOpen))
        return;
    if (canvas) canvas->SetEnabled(!state);
}
