#pragma once

#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Canvas;
class InputActions;
class Slider;
class Text;
class UiImage;
}  // namespace eng
class MainMenuOptions;

// One screen for two uses: in a game the pause menu ("Paused", resume, quit game), from the
// main menu the settings screen ("Settings", back). Both offer the music and sounds toggles
// and the screen-shake and flash-intensity sliders. Game time stands still while paused.
class PauseGame : public eng::Behaviour {
  public:
    static inline PauseGame* _pauseGameMenu = nullptr;

    // Scene references.
    MainMenuOptions* _mainMenuOptions = nullptr;
    eng::Canvas* pauseMenuCanvas = nullptr;
    eng::Slider* camShakeSlider = nullptr;
    eng::Slider* flashIntensitySlider = nullptr;
    eng::UiImage* pauseButtonImage = nullptr;
    eng::Text* pauseMenuHeader = nullptr;
    // A label hides with its object, so a control whose label is hidden goes with it.
    eng::Text* resumeHeader = nullptr;  // in a game only
    eng::Text* musicText = nullptr;
    eng::Text* soundsText = nullptr;
    eng::Text* quitGameText = nullptr;        // in a game only
    eng::Text* backHomeScreenText = nullptr;  // from the main menu only

    // The screen is open as the main menu's settings screen (not during an in-game pause).
    bool pauseMenuActive = false;
    std::string defaultHeaderString = "Paused";
    std::string settingsHeaderString = "Settings";
    // Labels by state: on, then off. Made when waking.
    std::array<std::string, 2> musicStrings;
    std::array<std::string, 2> soundStrings;
    eng::Color pauseButtonDefaultColour{};
    // The pause key (its action), heard during a game's opening, when the HUD's pause button
    // is not up yet.
    const eng::InputActions* input = nullptr;
    int pauseAction = -1;
    // A game has been started and its play has not begun yet (the opening).
    bool gameStarting = false;
    // A pause was asked for during the opening: it pauses the first frame of play.
    bool pauseAtGameplay = false;

    // Controls.
    void PauseTheGame();
    // Focus lost, the app sent to the background, the pause key: pauses a game being played
    // now, or one in its opening as soon as its play begins.
    void RequestPause();
    void ResumeOrBackPressed();
    void AdjustMusic();
    void AdjustSounds();
    void AdjustCamShake();
    void AdjustFlashIntensity();
    void ExitGame();

    void SetPauseMenuState(bool b);
    void OpenFromMainMenu();
    void UnpauseTheGame();
    // The game ends: an in-game pause still open is closed as a resume would close it.
    void CloseForGameOver();
    // The save manager hands over the stored slider values (or the defaults).
    void LoadShakeSliderValue(float v);
    void LoadFlashSliderValue(float v);

    // Hub handlers.
    void SetMusicOnOff(bool on);
    void SetSoundsOnOff(bool on);
    void StoreStateReactor(bool storeOpen);
    void Reset();
    void GameStarting();
    void GameplayBegun();

  protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void SetShown(bool shown);
    unsigned pausePresses_ = 0;
};
