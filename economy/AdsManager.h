#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ads/AdvertClient.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Button;
class Canvas;
class Text;
class UiImage;
}  // namespace eng

// The rewarded-advert offer made after every second game over, and the advertising service
// behind it: an advert watched to the end pays its reward through the reward popup.
class AdsManager : public eng::Behaviour, public eng::AdvertListener {
  public:
    static inline AdsManager* _adsManager = nullptr;

    // Scene references.
    eng::AdvertClient* advertClient = nullptr;
    eng::Canvas* adPopupCanvas = nullptr;  // the offer
    eng::Button* watchAdButton = nullptr;
    eng::UiImage* watchAdOutline = nullptr;
    eng::UiImage* watchAdRewardIcon = nullptr;
    eng::Text* watchButtonHeaderText = nullptr;
    eng::Text* watchAdRewardText = nullptr;
    eng::Text* watchAdNotAvailableText = nullptr;
    eng::Color outlineColourDefault{};  // the outline's colour when waking
    eng::Color outlineUnavailableColour = eng::Color::Hex(0x3d4b63);

    std::string_view gameIdString;  // scene: the service's identifier of this game
    std::string_view myPlacementId = "rewardedVideo";
    bool testMode = true;
    std::int32_t adRewardAmount = 100;

    // The game-over screen's offer: usable when an advert is ready, otherwise closed at once.
    void ShowAdPopup();
    void AdAvailableGfx(bool state);
    void WatchAdButtonPressed();
    // The decline control: hides the offer and lets the game-over screen go on.
    void NoThanksButtonPressed();
    // Hides the offer (also on reset).
    void HideAdPopup();

    // The service's answers.
    void OnAdvertReady(std::string_view placementId) override;
    void OnAdvertStarted(std::string_view placementId) override;
    void OnAdvertFinished(std::string_view placementId, eng::AdvertResult result) override;
    void OnAdvertError(std::string_view message) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool advertAskedFor_ = false;  // shown and not finished yet
};
