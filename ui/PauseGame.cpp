/*
 * Runs one canvas both as the in-game pause and as the main menu's settings page, told apart by
 * pauseMenuActive and by whether a game is being played. Pausing shows the canvas, sets the time
 * scale to 0 and raises the pause event; resuming hides it, sets the scale to 1 and raises the
 * event with false. A pause asked for during the opening waits in pauseAtGameplay until Update
 * finds that play has begun. The audio toggles flip a flag in the audio manager and announce it,
 * while the subscribed handlers set the labels and apply the state.
 */
#include "ui/PauseGame.h"

#include "audio/GlobalAudioManager.h"
#include "audio/UiSoundsManager.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "economy/IAPsEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/CameraShaker.h"
#include "results/GameOverScreen.h"
#include "ui/GarbageCollectionController.h"
#include "ui/MainMenuOptions.h"

namespace {

// False without a manager, so a caller that got true may use _gameManager unchecked.
bool GameBeingPlayed() {
    return GameManager::_gameManager && GameManager::_gameManager->gameBeingPlayed;
}

void PlaySelectSound() {
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
}

void PlayBackSound() {
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlayBackSound();
}

void ShowLabel(eng::Text* label, bool shown) {
    if (label) label->gameObject().SetActive(shown);
}

void SetLabel(eng::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void PauseGame::Awake() {
    // An instance that does not get the singleton leaves here, with its label strings empty and
    // its button colour unrecorded.
    if (!eng::ClaimSingleton(_pauseGameMenu, this)) return;
    musicStrings = {"Music: ON", "Music: OFF"};
    soundStrings = {"Sounds: ON", "Sounds: OFF"};
    if (pauseButtonImage) pauseButtonDefaultColour = pauseButtonImage->color;
}

// The hub is handed this object, so each subscription here needs its twin in OnDisable.
void PauseGame::OnEnable() {
    GameEvents::OnAdjustMusic.Subscribe<&PauseGame::SetMusicOnOff>(this);
    GameEvents::OnAdjustSounds.Subscribe<&PauseGame::SetSoundsOnOff>(this);
    IAPsEvents::OnSetStoreOpenState.Subscribe<&PauseGame::StoreStateReactor>(this);
    GameEvents::OnResetEverything.Subscribe<&PauseGame::Reset>(this);
    GameEvents::OnStartGame.Subscribe<&PauseGame::GameStarting>(this);
    GameEvents::OnBeginGameplay.Subscribe<&PauseGame::GameplayBegun>(this);
}

void PauseGame::OnDisable() {
    GameEvents::OnAdjustMusic.Unsubscribe<&PauseGame::SetMusicOnOff>(this);
    GameEvents::OnAdjustSounds.Unsubscribe<&PauseGame::SetSoundsOnOff>(this);
    IAPsEvents::OnSetStoreOpenState.Unsubscribe<&PauseGame::StoreStateReactor>(this);
    GameEvents::OnResetEverything.Unsubscribe<&PauseGame::Reset>(this);
    GameEvents::OnStartGame.Unsubscribe<&PauseGame::GameStarting>(this);
    GameEvents::OnBeginGameplay.Unsubscribe<&PauseGame::GameplayBegun>(this);
}

void PauseGame::OnDestroy() {
    eng::ReleaseSingleton(_pauseGameMenu, this);
}

void PauseGame::SetShown(bool shown) {
    if (pauseMenuCanvas) pauseMenuCanvas->SetEnabled(shown);
}

// Refuses outside a game, so the settings page cannot stop time. It does not test for a pause
// already open; RequestPause and Update do that before calling.
void PauseGame::PauseTheGame() {
    if (!GameBeingPlayed()) return;
    // Shown directly: pauseMenuActive marks the settings screen of the main menu only.
    SetShown(true);
    eng::Time::SetTimeScale(0.0f);
    PlaySelectSound();
    GameEvents::PauseGameTrigger(true);
    GarbageCollectionController::TriggerGarbageCollection();
}

// An open canvas means the game is already paused, and the sound and event are not repeated.
// Without a canvas the pause still goes ahead, just with nothing shown. With neither a game nor an
// opening under way the request is dropped.
void PauseGame::RequestPause() {
    if (GameBeingPlayed()) {
        if (!pauseMenuCanvas || !pauseMenuCanvas->enabled()) PauseTheGame();
    } else if (gameStarting) {
        pauseAtGameplay = true;
    }
}

void PauseGame::GameStarting() {
    gameStarting = true;
    // A request left from an earlier opening must not pause this game.
    pauseAtGameplay = false;
}

// Leaves pauseAtGameplay as it is, for Update to act on.
void PauseGame::GameplayBegun() {
    gameStarting = false;
}

void PauseGame::Update() {
    // During the opening the pause key has no button to press; it is heard here instead.
    const unsigned presses = input ? input->PressCount(pauseAction) : 0u;
    // Compares press counts between frames: a count going from 3 to 4 is a press, and two presses
    // within one frame still make one request.
    if (presses != pausePresses_ && gameStarting) pauseAtGameplay = true;
    // Stored outside the opening too, or an old press would look new when the next opening starts.
    pausePresses_ = presses;
    // One frame after play begins, once every handler of its start has run (the mood's
    // music would otherwise start over the pause).
    if (pauseAtGameplay && !gameStarting && GameBeingPlayed()) {
        // Cleared before the canvas test, so a request is used up even when the pause is already
        // open.
        pauseAtGameplay = false;
        if (!pauseMenuCanvas || !pauseMenuCanvas->enabled()) PauseTheGame();
    }
}

// The time scale becomes 1 whatever it was before the pause.
void PauseGame::UnpauseTheGame() {
    SetShown(false);
    if (pauseButtonImage) pauseButtonImage->color = pauseButtonDefaultColour;
    eng::Time::SetTimeScale(1.0f);
    GameEvents::PauseGameTrigger(false);
}

void PauseGame::CloseForGameOver() {
    // The settings page uses the same canvas, so an enabled canvas alone does not prove a pause;
    // pauseMenuActive rules the page out.
    const bool pausedInGame = pauseMenuCanvas && pauseMenuCanvas->enabled() && !pauseMenuActive;
    if (pausedInGame) UnpauseTheGame();
}

void PauseGame::ResumeOrBackPressed() {
    if (GameBeingPlayed()) {
        UnpauseTheGame();
    } else {
        // Leaving the settings page puts the header and labels back to their pause form, because
        // PauseTheGame sets none of them and relies on finding them so.
        SetPauseMenuState(false);
        SetLabel(pauseMenuHeader, defaultHeaderString);
        ShowLabel(backHomeScreenText, false);
        ShowLabel(resumeHeader, true);
        ShowLabel(quitGameText, true);
        if (_mainMenuOptions) _mainMenuOptions->ReturnToMainMenu();
    }
    PlayBackSound();
}

void PauseGame::AdjustMusic() {
    GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager;
    if (!audio) return;
    // Flipped before the event, which carries the new state.
    audio->musicOn = !audio->musicOn;
    GameEvents::SetMusicState(audio->musicOn);
    PlaySelectSound();
}

void PauseGame::AdjustSounds() {
    GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager;
    if (!audio) return;
    audio->soundOn = !audio->soundOn;
    GameEvents::SetSoundsState(audio->soundOn);
    PlaySelectSound();
}

void PauseGame::AdjustCamShake() {
    if (CameraShaker::_cameraShaker && camShakeSlider)
        CameraShaker::_cameraShaker->camShakeSettingFraction = camShakeSlider->value();
}

void PauseGame::AdjustFlashIntensity() {
    if (flashIntensitySlider) GameEvents::ChangeFlashIntensity(flashIntensitySlider->value());
}

void PauseGame::ExitGame() {
    // Besides ignoring a press outside a game, this guarantees the manager that is used unchecked
    // below. A second press finds the flag already false and does nothing.
    if (!GameBeingPlayed()) return;
    // The pause left the scale at 0; the end of the game takes its own scale from the global data.
    if (GlobalData::_globalData) eng::Time::SetTimeScale(GlobalData::_globalData->endGameTimescale);
    PlayBackSound();
    // The game is over from here: a blow or an escape during the fade out must not end it a
    // second time with results. The screen goes now, so nothing on it can be pressed again.
    GameManager::_gameManager->gameBeingPlayed = false;
    SetShown(false);
    if (GameOverScreen::_gameOverScreen) GameOverScreen::_gameOverScreen->Exit();
}

// Keeps the flag in step with the canvas. StoreStateReactor hides the canvas without clearing the
// flag, which is how it knows to show the page again.
void PauseGame::SetPauseMenuState(bool b) {
    SetShown(b);
    pauseMenuActive = b;
}

// Turns the pause layout into the settings one before showing it; ResumeOrBackPressed reverses
// each of these label changes.
void PauseGame::OpenFromMainMenu() {
    SetLabel(pauseMenuHeader, settingsHeaderString);
    ShowLabel(resumeHeader, false);
    ShowLabel(quitGameText, false);
    ShowLabel(backHomeScreenText, true);
    SetPauseMenuState(true);
}

void PauseGame::LoadShakeSliderValue(float v) {
    // Setting the slider raises no change notice, so the value is handed to the shaker directly.
    // That also works when there is no slider.
    if (camShakeSlider) camShakeSlider->SetValueWithoutNotify(v);
    if (CameraShaker::_cameraShaker) CameraShaker::_cameraShaker->camShakeSettingFraction = v;
}

void PauseGame::LoadFlashSliderValue(float v) {
    if (flashIntensitySlider) flashIntensitySlider->SetValueWithoutNotify(v);
    // Announced by hand, as the slider was set silently.
    GameEvents::ChangeFlashIntensity(v);
}

void PauseGame::SetMusicOnOff(bool on) {
    // Index 0 is the label for on and 1 for off, so false shows "Music: OFF".
    SetLabel(musicText, musicStrings[on ? 0 : 1]);
    if (GlobalAudioManager::_globalAudioManager)
        GlobalAudioManager::_globalAudioManager->SetMusicState(on);
}

void PauseGame::SetSoundsOnOff(bool on) {
    SetLabel(soundsText, soundStrings[on ? 0 : 1]);
    if (GlobalAudioManager::_globalAudioManager)
        GlobalAudioManager::_globalAudioManager->SetSoundFxState(on);
}

void PauseGame::StoreStateReactor(bool storeOpen) {
    // With the store open the settings page hides, and it returns when the store closes. In an
    // in-game pause the flag is false and the canvas is left alone.
    if (pauseMenuActive) SetShown(!storeOpen);
}

// Also forgets the opening and any pause waiting on it, so Update has nothing left to act on.
void PauseGame::Reset() {
    SetShown(false);
    gameStarting = false;
    pauseAtGameplay = false;
}
