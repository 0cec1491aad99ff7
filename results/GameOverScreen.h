#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class Selectable;
class Canvas;
class Text;
}  // namespace eng

// The results of a finished game. It pays the currency reward, makes the advert offer every
// second game, then offers play again and exit; both fade to black, reset the whole scene and
// then start a new game or show the main menu. Everything here runs in real time, so the
// slowed-down end of a game does not stretch it.
class GameOverScreen : public eng::Behaviour {
  public:
    static inline GameOverScreen* _gameOverScreen = nullptr;

    eng::Canvas* gameOverCanvas = nullptr;  // its own, found when waking
    // Scene texts: the eight results, and the labels of the two choices. A label hides with
    // its object, so a choice's button goes with it.
    eng::Text* failReasonText = nullptr;
    eng::Text* timeText = nullptr;
    eng::Text* scoreText = nullptr;
    eng::Text* killsText = nullptr;
    eng::Text* oneHitText = nullptr;
    eng::Text* lastDitchText = nullptr;
    eng::Text* accuracyText = nullptr;
    eng::Text* killStreakText = nullptr;
    eng::Text* playAgainText = nullptr;
    eng::Text* exitText = nullptr;
    // The choices' buttons (scene). They come up greyed and take presses only after
    // choiceSettleSeconds of real time, so fire mashed as a game ends starts no game before
    // the results are read; a choice needs a press that begins after that.
    eng::Selectable* playAgainButton = nullptr;
    eng::Selectable* exitButton = nullptr;
    float choiceSettleSeconds = 0.6f;

    bool showingAdPopup = false;
    bool gameOverScreenActive = false;
    bool clickedPlayAgain = false;
    bool clickedExit = false;

    // What the widgets show between games, taken from them when waking.
    std::string failDefaultText;
    std::string timeDefaultText;
    std::string genericDefaultText;

    // Lets the camera blend back to the menu while the screen is black (made on the first
    // frame from the camera brain's blend time).
    eng::WaitForSeconds resetGameWait{0.0f};
    float currencyRewardDelayWait = 3.0f;  // real seconds before the reward is paid

    // Hub handlers.
    void DisplayGameOver(std::string_view reason, std::string_view time, std::string_view score,
                         std::string_view kills, std::string_view oneHits,
                         std::string_view lastDitch, std::string_view accuracy,
                         std::string_view killStreaks, int currencyReward);
    void ResetToDefaultState();
    void PopupStateSetter(bool state);
    void StoreOverlayStateSetter(bool state);

    // The two choices (Exit is also the pause menu's way out of a game).
    void PlayAgain();
    void Exit();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::Routine GiveUserCurrencyReward(int reward);
    eng::Routine StartRewardAdFlow(float initialWait);
    eng::Routine SetupToPlayAgain();
    eng::Routine ExitToMainMenu();
    eng::Routine ResetTheGame();
    void SetChoicesShown(bool shown);
    void SetChoicesInteractable(bool interactable);
    void SetCurrencyDisplay(bool shown);
    void FadeSoundEffectsBackIn();
};
