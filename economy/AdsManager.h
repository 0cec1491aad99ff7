#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

namespace eng {
class Canvas;
}

// The rewarded-advert offer made after every second game over.
class AdsManager : public eng::Behaviour {
  public:
    static inline AdsManager* _adsManager = nullptr;

    eng::Canvas* adPopupCanvas = nullptr;  // scene: the offer
    std::string_view myPlacementId = "rewardedVideo";

    // Shows the offer; with no advert ready it is declined at once.
    void ShowAdPopup();
    // The decline control: hides the offer and lets the game-over screen go on.
    void NoThanksButtonPressed();
    // Hides the offer (also on reset).
    void HideAdPopup();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
