/*
 * Changes the player's balance, saves it and counts the displayed figure from the old value to the
 * new. Awards and spends store the new balance before the count begins, so the figure on screen
 * lags behind the real one. changingPlayerCurrency is the lock between them: GiveCurrency and
 * SpendCurrency refuse while it is set, and GiveCurrencyWhenFree waits. An award ends either with
 * the shop and back choices or by closing the popup itself.
 */
#include "economy/CurrencyManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/GameEvents.h"
#include "economy/AdsManager.h"
#include "economy/StoreManager.h"
#include "persistence/SaveGameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "results/GameOverScreen.h"
#include "ui/MainMenuOptions.h"

namespace {

constexpr float kCountDelay = 0.5f;     // real seconds before the count starts
constexpr float kCountDuration = 1.5f;  // real seconds the count holds the popup

void ShowNumber(eng::Text* text, int value) {
    if (!text) return;
    // Long enough for the longest int: -2147483648 takes 11 characters and the ending null.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    text->SetText(digits);
}

// A popup part hides with its object, so a choice's button goes with its label.
void SetShown(eng::Behaviour* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

void LetTheGameOverScreenGoOn() {
    GameOverScreen* screen = GameOverScreen::_gameOverScreen;
    // Clears the flag that holds the game-over screen back; when that screen is not active the
    // flag is left alone.
    if (screen && screen->gameOverScreenActive) screen->showingAdPopup = false;
}

void HideTheAdvertOffer() {
    if (AdsManager::_adsManager) AdsManager::_adsManager->HideAdPopup();
}

}  // namespace

void CurrencyManager::Awake() {
    if (!eng::ClaimSingleton(_currencyManager, this)) return;
    // The two choices stay hidden until AwardCurrency has finished a count that offers the shop.
    SetShown(goToShopText, false);
    SetShown(backText, false);
}

void CurrencyManager::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&CurrencyManager::Reset>(this);
}

void CurrencyManager::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&CurrencyManager::Reset>(this);
}

void CurrencyManager::OnDestroy() {
    eng::ReleaseSingleton(_currencyManager, this);
}

// Changes only the figure on screen; the stored balance is playerCurrentCurrency.
void CurrencyManager::SetPlayerCurrency(int amount) {
    ShowNumber(playerCurrencyText, amount);
}

void CurrencyManager::GiveCurrency(int reward, bool showGoToShop, std::string_view reasonText) {
    // A dropped award must not rewrite the popup of the one being counted.
    if (changingPlayerCurrency) return;
    if (rewardReasonText) rewardReasonText->SetText(reasonText);
    ShowNumber(rewardValueText, reward);
    SetShown(rewardUiHeaderText, true);
    SetShown(rewardEndText, true);
    SetShown(rewardImage, true);
    StartRoutine(AwardCurrency(reward, showGoToShop));
}

eng::Routine CurrencyManager::AwardCurrency(int amount, bool showGoToShop) {
    changingPlayerCurrency = true;
    // Paired with ShowRewardPopup(false) in TriggerClosePopupEvent.
    GameEvents::ShowRewardPopup(true);
    if (rewardPopupCanvas) rewardPopupCanvas->SetEnabled(true);
    if (MainMenuOptions::_mainMenuOptions)
        MainMenuOptions::_mainMenuOptions->EnablePlayerCurrencyHUD();

    // Whole-number arithmetic, held within the balance's range: a float beyond it would not
    // convert back.
    const std::int32_t balanceBefore = playerCurrentCurrency;
    // Widened to 64 bits before adding: 2147483600 plus 100 would overflow 32 bits, and is held at
    // 2147483647 instead. The lower bound lifts a negative result, so -50 plus 30 is stored as 0.
    const std::int64_t balance = std::clamp<std::int64_t>(std::int64_t{balanceBefore} + amount, 0,
                                                          std::numeric_limits<std::int32_t>::max());
    playerCurrentCurrency = static_cast<std::int32_t>(balance);
    // Saved before the delay and the count, so the record does not depend on the animation
    // reaching its end.
    SaveTheRecord();
    // Only the displayed figure is capped by maxPlayerCurrency; the balance above keeps its full
    // value.
    const float target =
        std::min(static_cast<float>(balance), static_cast<float>(maxPlayerCurrency));

    co_await eng::CountDown{kCountDelay, true};

    if (countSource && countSound) countSource->PlayOneShot(countSound);
    // The count lives in this routine's frame, which outlasts the wait below, so the callback may
    // hold it by reference.
    Count count = StartCount(static_cast<float>(balanceBefore), target);
    co_await eng::CountUp(
        kCountDuration, [this, &count](float) { CountFrame(count); }, 1.0f, true);

    // Whole-number steps can stop short of the target, so the final figure is set outright.
    SetPlayerCurrency(static_cast<int>(target));
    // With the shop offered, the popup stays up until a button is pressed; otherwise it closes as
    // if back had been pressed.
    if (showGoToShop) {
        SetShown(goToShopText, true);
        SetShown(backText, true);
    } else {
        BackPressed();
    }
    changingPlayerCurrency = false;
    co_await eng::NextFrame{};
}

// reasonText is only a view and is kept through the wait, so the text behind it must live until
// the award starts.
void CurrencyManager::GiveCurrencyWhenFree(int reward, bool showGoToShop,
                                           std::string_view reasonText) {
    StartRoutine(GiveWhenFree(reward, showGoToShop, reasonText));
}

eng::Routine CurrencyManager::GiveWhenFree(int reward, bool showGoToShop,
                                           std::string_view reasonText) {
    // Tested each frame in start order: of two rewards waiting for the same count, the first
    // starts its own count and the second waits for that one too.
    co_await eng::WaitUntil{[this] { return !changingPlayerCurrency; }};
    GiveCurrency(reward, showGoToShop, reasonText);
}

// True means that the spend was accepted, not that the balance covers it. Callers compare the
// price with the balance first: 50 less 80 is stored as -30.
bool CurrencyManager::SpendCurrency(int expenditure) {
    if (changingPlayerCurrency) return false;
    StartRoutine(SpendRoutine(expenditure));
    return true;
}

eng::Routine CurrencyManager::SpendRoutine(int amount) {
    changingPlayerCurrency = true;
    const std::int32_t balanceBefore = playerCurrentCurrency;
    const std::int64_t balance = std::clamp<std::int64_t>(std::int64_t{balanceBefore} - amount,
                                                          std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max());
    playerCurrentCurrency = static_cast<std::int32_t>(balance);
    SaveTheRecord();
    const float target = static_cast<float>(balance);
    Count count = StartCount(static_cast<float>(balanceBefore), target);
    co_await eng::CountUp(
        kCountDuration, [this, &count](float) { CountFrame(count); }, 1.0f, true);
    // Applies the same display cap as an award, since target here is the uncapped balance.
    SetPlayerCurrency(static_cast<int>(std::min(target, static_cast<float>(maxPlayerCurrency))));
    changingPlayerCurrency = false;
    co_await eng::NextFrame{};
}

// The figure glides from the old balance to the new one and holds there until 1.5 s are up.
// Both ends are held to the largest figure the display shows, so a balance beyond it neither
// starts the count below the figure already shown nor counts past it.
CurrencyManager::Count CurrencyManager::StartCount(float from, float to) const {
    const float largest = static_cast<float>(maxPlayerCurrency);
    return {std::min(from, largest), std::min(to, largest)};
}

void CurrencyManager::CountFrame(Count& count) {
    const float step = eng::Time::unscaledDeltaTime();
    // Each frame starts from the last figure shown, not from the original balance, and drops the
    // fraction. From 100 to 200, a blend of 0.25 shows 125, and a blend of 0.5 on the next frame
    // gives 162.5, shown as 162.
    count.shown = static_cast<float>(
        static_cast<int>(eng::Lerp(count.shown, count.target, eng::Clamp01(count.blend))));
    ShowNumber(playerCurrencyText, static_cast<int>(count.shown));
    // Grows by real time, so the count keeps its pace when game time is slowed or stopped.
    count.blend += lerpSpeed * step;
}

void CurrencyManager::SaveTheRecord() {
    if (SaveGameManager::_saveGameManger) SaveGameManager::_saveGameManger->SaveGame();
}

void CurrencyManager::OpenShopPressed() {
    // With the shop already open there is nothing to open, so the popup is only hidden.
    if (StoreManager::IsOpen()) {
        if (rewardPopupCanvas) rewardPopupCanvas->SetEnabled(false);
        return;
    }
    DisablePopupAndReset();
    if (StoreManager::_storeManager) StoreManager::_storeManager->OpenIapShop();
}

void CurrencyManager::SetPlayerCurrencyCanvasState(bool b) {
    if (playerCurrencyCanvas) playerCurrencyCanvas->SetEnabled(b);
    if (playerCurrencyBgCanvas) playerCurrencyBgCanvas->SetEnabled(b);
}

// Serves both the back button and the end of an award that offers no shop.
void CurrencyManager::BackPressed() {
    DisablePopupAndReset();
    TriggerClosePopupEvent();
    LetTheGameOverScreenGoOn();
}

void CurrencyManager::DisablePopupAndReset() {
    if (rewardPopupCanvas) rewardPopupCanvas->SetEnabled(false);
    SetShown(goToShopText, false);
    SetShown(backText, false);
    // Releases the lock, so a reward waiting in GiveWhenFree can start once the popup is closed.
    changingPlayerCurrency = false;
    HideTheAdvertOffer();
}

// AdsManager also calls this directly when an advert brings no reward, so it hides the offer and
// releases the game-over screen itself.
void CurrencyManager::TriggerClosePopupEvent() {
    HideTheAdvertOffer();
    GameEvents::ShowRewardPopup(false);
    LetTheGameOverScreenGoOn();
}

// Puts the display back for a new game and leaves the balance as it is; unlike BackPressed, it
// raises no popup event.
void CurrencyManager::Reset() {
    SetPlayerCurrencyCanvasState(false);
    if (rewardPopupCanvas) rewardPopupCanvas->SetEnabled(false);
    SetShown(goToShopText, false);
    SetShown(backText, false);
    changingPlayerCurrency = false;
}
