/*
 * Runs the end of a game as a chain of routines. DisplayGameOver fills in the texts and starts the
 * currency payout or, with no reward, goes straight to the advert step; the payout leads there
 * too, and that step ends by showing the two choices. Either choice runs ResetTheGame to its end
 * before it starts a game or shows the home menu. An advert offer holds the chain through
 * showingAdPopup, which StoreOverlayStateSetter clears when the store overlay closes. The clicked
 * flags let one choice through and stay set until ResetToDefaultState answers the reset event.
 */
#include "results/GameOverScreen.h"

#include "audio/GlobalAudioManager.h"
#include "audio/UiSoundsManager.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "core/ScreenFader.h"
#include "economy/AdsManager.h"
#include "economy/CurrencyManager.h"
#include "economy/IAPsEvents.h"
#include "economy/RepeatPlayReward.h"
#include "economy/StoreManager.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/GarbageCollectionController.h"

namespace {

constexpr float kNoRewardWait = 2.0f;  // real seconds of results before the choices

void Show(eng::Text* text, std::string_view value) {
    if (text) text->SetText(value);
}

// A missing widget yields an empty default, and Show skips that same widget later, so a scene may
// leave out a result text.
std::string TextOf(const eng::Text* text) {
    return text ? text->text() : std::string();
}

}  // namespace

void GameOverScreen::Awake() {
    // When the claim fails nothing below runs: the canvas pointer stays null and the default texts
    // stay empty.
    if (!eng::ClaimSingleton(_gameOverScreen, this)) return;
    gameOverCanvas = gameObject().GetComponent<eng::Canvas>();
    failDefaultText = TextOf(failReasonText);
    timeDefaultText = TextOf(timeText);
    // The score widget's wording serves six widgets: ResetToDefaultState also writes it to kills,
    // one-hits, last-ditch, accuracy and killstreak. Only the fail reason and the time keep
    // defaults of their own.
    genericDefaultText = TextOf(scoreText);
    SetChoicesShown(false);
}

void GameOverScreen::Start() {
    const GlobalData* data = GlobalData::_globalData;
    const float blend = data && data->cmBrain ? data->cmBrain->defaultBlendTime : 0.0f;
    // Three times the camera's default blend: a blend of 2 seconds gives a wait of 6. Without
    // global data or a camera brain the wait is 0.
    resetGameWait.SetSeconds(3.0f * blend);
}

void GameOverScreen::OnEnable() {
    GameEvents::OnGameOver.Subscribe<&GameOverScreen::DisplayGameOver>(this);
    GameEvents::OnResetEverything.Subscribe<&GameOverScreen::ResetToDefaultState>(this);
    GameEvents::OnRewardCurrencyPopup.Subscribe<&GameOverScreen::PopupStateSetter>(this);
    IAPsEvents::OnSetStoreOpenState.Subscribe<&GameOverScreen::StoreOverlayStateSetter>(this);
}

void GameOverScreen::OnDisable() {
    GameEvents::OnGameOver.Unsubscribe<&GameOverScreen::DisplayGameOver>(this);
    GameEvents::OnResetEverything.Unsubscribe<&GameOverScreen::ResetToDefaultState>(this);
    GameEvents::OnRewardCurrencyPopup.Unsubscribe<&GameOverScreen::PopupStateSetter>(this);
    IAPsEvents::OnSetStoreOpenState.Unsubscribe<&GameOverScreen::StoreOverlayStateSetter>(this);
}

void GameOverScreen::OnDestroy() {
    eng::ReleaseSingleton(_gameOverScreen, this);
}

void GameOverScreen::DisplayGameOver(std::string_view reason, std::string_view time,
                                     std::string_view score, std::string_view kills,
                                     std::string_view oneHits, std::string_view lastDitch,
                                     std::string_view accuracy, std::string_view killStreaks,
                                     int currencyReward) {
    if (gameOverCanvas) gameOverCanvas->SetEnabled(true);
    // Until this is set, PopupStateSetter and StoreOverlayStateSetter ignore their events, so a
    // popup or the store opened outside the results can't bring this canvas up.
    gameOverScreenActive = true;
    Show(failReasonText, reason);
    Show(timeText, time);
    Show(scoreText, score);
    Show(killsText, kills);
    Show(oneHitText, oneHits);
    Show(lastDitchText, lastDitch);
    Show(accuracyText, accuracy);
    Show(killStreakText, killStreaks);
    SetCurrencyDisplay(true);
    // With a reward of 0 or less the advert step itself waits kNoRewardWait, 2 seconds. With a
    // reward of 50 the payout first waits currencyRewardDelayWait, 3 seconds by default, then
    // starts the advert step with a wait of 0.
    if (currencyReward <= 0)
        StartRoutine(StartRewardAdFlow(kNoRewardWait));
    else
        StartRoutine(GiveUserCurrencyReward(currencyReward));
}

eng::Routine GameOverScreen::GiveUserCurrencyReward(int reward) {
    co_await eng::WaitForSecondsRealtime{currencyRewardDelayWait};
    if (CurrencyManager* currency = CurrencyManager::_currencyManager) {
        currency->GiveCurrency(reward, false, currency->earnedCurrencyString);
        // Holds back the advert offer and the choices until the currency manager has finished
        // changing the balance. With no manager the payout is skipped and the chain goes on.
        co_await eng::WaitUntil{[currency] { return !currency->changingPlayerCurrency; }};
    }
    StartRoutine(StartRewardAdFlow(0.0f));
    co_await eng::NextFrame{};
}

eng::Routine GameOverScreen::StartRewardAdFlow(float initialWait) {
    co_await eng::WaitForSecondsRealtime{initialWait};
    GameManager* game = GameManager::_gameManager;
    if (RepeatPlayReward* thanks = RepeatPlayReward::_repeatPlayReward)
        ++thanks->gamesSinceLastThanksReward;
    // The null test comes first, so the count rises only when there is a game manager. With a
    // threshold of 2, the first game over makes the count 1 and brings no offer; the second makes
    // it 2, puts it back to 0 and brings the offer. The count restarts even if there is no advert
    // manager.
    if (game && ++game->gameOversSinceLastAd >= game->showAdGameOversThreshold) {
        game->gameOversSinceLastAd = 0;
        if (AdsManager* ads = AdsManager::_adsManager) {
            // Raised before ShowAdPopup, so that if the flag is cleared during that call, the
            // clearing isn't overwritten and the wait below can end.
            showingAdPopup = true;
            if (gameOverCanvas) gameOverCanvas->SetEnabled(false);
            SetCurrencyDisplay(false);
            ads->ShowAdPopup();
        } else {
            eng::Log::Warning("GameOverScreen: no advert manager; the offer is skipped");
        }
    }
    // Passes straight through when no offer was made. After an offer, the canvas hidden above
    // comes back only once the flag is down.
    co_await eng::WaitUntil{[this] { return !showingAdPopup; }};
    if (gameOverCanvas) gameOverCanvas->SetEnabled(true);
    SetChoicesShown(true);
    SetCurrencyDisplay(true);
    // ResetToDefaultState leaves the buttons interactable, so they have to be greyed again here
    // for every game.
    SetChoicesInteractable(false);
    co_await eng::WaitForSecondsRealtime{choiceSettleSeconds};
    SetChoicesInteractable(true);
    co_await eng::NextFrame{};
}

void GameOverScreen::PlayAgain() {
    // Once either choice is taken, both are: two resets at once would start a game on the menu.
    if (clickedPlayAgain || clickedExit) return;
    clickedPlayAgain = true;
    SetCurrencyDisplay(false);
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
    StartRoutine(SetupToPlayAgain());
}

void GameOverScreen::Exit() {
    if (clickedPlayAgain || clickedExit) return;
    clickedExit = true;
    SetCurrencyDisplay(false);
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlayBackSound();
    StartRoutine(ExitToMainMenu());
}

eng::Routine GameOverScreen::SetupToPlayAgain() {
    // The start event must not go out before the reset has run its course, so this waits for the
    // whole routine, including the camera wait. The fade to clear is finished first as well.
    co_await eng::WaitForRoutine{StartRoutine(ResetTheGame())};
    FadeSoundEffectsBackIn();
    if (ScreenFader* fader = ScreenFader::_screenFader)
        co_await eng::WaitForRoutine{fader->StartRoutine(fader->FadeInToClear())};
    GameEvents::StartTheGame();
    co_await eng::NextFrame{};
}

eng::Routine GameOverScreen::ExitToMainMenu() {
    co_await eng::WaitForRoutine{StartRoutine(ResetTheGame())};
    // The menu is put up before the fade to clear begins, so it is already there when the picture
    // returns. Playing again goes the other way round: fade first, then start.
    GameEvents::DisplayHomeMenu();
    FadeSoundEffectsBackIn();
    if (GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager)
        audio->SetAndPlayMusic(-1);
    if (ScreenFader* fader = ScreenFader::_screenFader)
        co_await eng::WaitForRoutine{fader->StartRoutine(fader->FadeInToClear())};
    co_await eng::NextFrame{};
}

eng::Routine GameOverScreen::ResetTheGame() {
    if (ScreenFader* fader = ScreenFader::_screenFader)
        co_await eng::WaitForRoutine{fader->StartRoutine(fader->FadeOutToBlack())};
    // The time scale goes back to normal before the reset event, so the handlers and the wait
    // after it no longer run in the slowed-down end of a game.
    eng::Time::SetTimeScale(1.0f);
    GameEvents::ResetTheGame();
    co_await resetGameWait;
    // Collection and the hiding of the results come after the fade to black and before the callers
    // fade back in, so with a fader neither a hitch nor the vanishing canvas is seen.
    GarbageCollectionController::TriggerGarbageCollection();
    if (gameOverCanvas) gameOverCanvas->SetEnabled(false);
    co_await eng::NextFrame{};
}

void GameOverScreen::FadeSoundEffectsBackIn() {
    GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager;
    if (!audio) return;
    // Back on whatever the sound setting: the setting silences the sound effects above it.
    audio->TurnGameplaySoundsOn(true);
    if (audio->soundOn) audio->FadeSoundFxIn();
}

void GameOverScreen::ResetToDefaultState() {
    Show(failReasonText, failDefaultText);
    Show(timeText, timeDefaultText);
    for (eng::Text* text :
         {scoreText, killsText, oneHitText, lastDitchText, accuracyText, killStreakText})
        Show(text, genericDefaultText);
    // With both clicked flags down, PlayAgain and Exit take a press again; while either is up,
    // both refuse.
    clickedExit = false;
    gameOverScreenActive = false;
    clickedPlayAgain = false;
    SetChoicesShown(false);
    SetChoicesInteractable(true);
}

// The results make way for the reward popup and return when it closes. While the store is open the
// event is ignored, because StoreOverlayStateSetter then decides whether the canvas shows.
void GameOverScreen::PopupStateSetter(bool state) {
    if (!gameOverScreenActive || StoreManager::IsOpen()) return;
    if (gameOverCanvas) gameOverCanvas->SetEnabled(!state);
}

void GameOverScreen::StoreOverlayStateSetter(bool state) {
    if (!gameOverScreenActive) return;
    // Only closing lowers the flag: opening the store during an advert offer leaves
    // StartRewardAdFlow waiting, and closing it lets the routine go on to the choices.
    if (!state && showingAdPopup) showingAdPopup = false;
    if (gameOverCanvas) gameOverCanvas->SetEnabled(!state);
    SetChoicesShown(!state);
}

void GameOverScreen::SetChoicesShown(bool shown) {
    if (playAgainText) playAgainText->gameObject().SetActive(shown);
    if (exitText) exitText->gameObject().SetActive(shown);
}

void GameOverScreen::SetChoicesInteractable(bool interactable) {
    if (playAgainButton) playAgainButton->SetInteractable(interactable);
    if (exitButton) exitButton->SetInteractable(interactable);
}

void GameOverScreen::SetCurrencyDisplay(bool shown) {
    if (CurrencyManager::_currencyManager)
        CurrencyManager::_currencyManager->SetPlayerCurrencyCanvasState(shown);
}
