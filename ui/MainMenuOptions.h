#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class Canvas;
class Text;
}  // namespace eng
class CreditsScroller;
class IOnOffState;
class LaunchSequenceManager;
class PauseGame;
namespace eng {
class GameObject;
}

// The home screen between games: play, the music mood selector, and the buttons of the other
// pages (colours, settings, shop, hiscores, badges). It also hides the home screen and the
// title while a popup or the shop is in front, and shows the currency display.
class MainMenuOptions : public eng::Behaviour {
  public:
    static inline MainMenuOptions* _mainMenuOptions = nullptr;

    // Scene references.
    eng::Canvas* homeMenuCanvas = nullptr;
    eng::Text* musicMoodText = nullptr;  // the chosen music mood's name
    LaunchSequenceManager* _launchSequenceManager = nullptr;
    PauseGame* _pauseSettings = nullptr;
    CreditsScroller* _creditsScroller = nullptr;
    eng::Canvas* characterSettingsCanvas = nullptr;
    eng::Canvas* creditsCanvas = nullptr;
    eng::Canvas* howToCanvas = nullptr;
    // The music and sounds toggles; each carries an on/off setter, found when waking.
    eng::GameObject* musicSetting = nullptr;
    eng::GameObject* soundsSetting = nullptr;
    IOnOffState* _IMusic = nullptr;
    IOnOffState* _ISounds = nullptr;

    bool homeScreenActive = false;  // the player is in the menus
    bool clickedPlay = false;       // Play was pressed on this visit of the menu
    bool customizerActive = false;  // the character-colour screen is open
    bool howToActive = false;       // the how-to-play screen is open
    bool clickedQuit = false;       // Quit was pressed on this visit of the menu

    // Buttons.
    void PlayGame();
    void OpenCharacterSettings();
    void ViewLeaderboards();
    void OpenShop();
    void ShowHowToPlay();
    void QuitGame();
    void OpenSettings();
    void OpenAchievements();
    void ShowCredits();
    void AdjustMusic();
    void AdjustSounds();
    // The back buttons of the pages: every page closes and the home screen shows.
    void ReturnToMainMenu();
    void DisableAllMenuCanvases();

    void ChangeMusicMoodText(std::string_view newText);
    void EnablePlayerCurrencyHUD();
    void DisablePlayerCurrencyHUD();
    void EnableHomeScreen();

    // Hub handlers.
    void EnableMainMenu();
    void PopupStateSetter(bool state);

  protected:
    eng::Routine SaveAndQuit();
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
