#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class AudioClip;
class AudioSource;
class Canvas;
class Text;
class UiImage;
}  // namespace eng

// The Quib-Quib balance and its display. An award opens the reward popup with its reason and
// amount, saves the new balance at once and then counts the displayed figure up; a spend saves
// and counts it down with no popup.
class CurrencyManager : public eng::Behaviour {
  public:
    static inline CurrencyManager* _currencyManager = nullptr;

    float lerpSpeed = 2.25f;  // growth of the counting blend per second of real time

    // Scene references.
    eng::Canvas* rewardPopupCanvas = nullptr;
    eng::Canvas* playerCurrencyCanvas = nullptr;
    eng::Canvas* playerCurrencyBgCanvas = nullptr;
    eng::UiImage* rewardImage = nullptr;
    eng::Text* rewardUiHeaderText = nullptr;
    eng::Text* rewardReasonText = nullptr;
    eng::Text* rewardValueText = nullptr;
    eng::Text* rewardEndText = nullptr;
    eng::Text* goToShopText = nullptr;
    eng::Text* backText = nullptr;
    eng::Text* playerCurrencyText = nullptr;
    // The coins' jingle as an award starts counting.
    eng::AudioSource* countSource = nullptr;
    const eng::AudioClip* countSound = nullptr;

    std::string_view earnedCurrencyString = "You just earned";
    std::string_view thanksRewardString = "You earned this gift just for playing!";

    std::int32_t playerCurrentCurrency = 0;
    std::int32_t maxPlayerCurrency = 999999;  // the largest figure the count shows
    bool changingPlayerCurrency = false;

    // Shows an amount on the currency display; the balance does not change.
    void SetPlayerCurrency(int amount);
    // Pays a reward through the popup. Dropped while another change is being counted.
    void GiveCurrency(int reward, bool showGoToShop, std::string_view reasonText);
    // As GiveCurrency, but a reward that arrives while another change is being counted waits
    // for it to end instead of being dropped.
    void GiveCurrencyWhenFree(int reward, bool showGoToShop, std::string_view reasonText);
    // Takes the amount off the balance, saves, and counts the display down. Refused (false)
    // while another change is being counted.
    bool SpendCurrency(int expenditure);
    // The popup's shop control: the popup goes and the booster shop opens.
    void OpenShopPressed();
    // Shows or hides the currency display with its background.
    void SetPlayerCurrencyCanvasState(bool b);
    // The popup's back control.
    void BackPressed();
    void DisablePopupAndReset();
    void TriggerClosePopupEvent();
    void Reset();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::Routine AwardCurrency(int amount, bool showGoToShop);
    eng::Routine SpendRoutine(int amount);
    eng::Routine GiveWhenFree(int reward, bool showGoToShop, std::string_view reasonText);
    // One count of the display from an old balance to a new one, a frame at a time for
    // kCountDuration of real time.
    struct Count {
        float shown;
        float target;
        float blend = 0.0f;
    };
    Count StartCount(float from, float to) const;
    void CountFrame(Count& count);
    void SaveTheRecord();
};
