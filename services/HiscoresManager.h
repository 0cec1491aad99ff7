#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

namespace eng {
class Text;
}

// The seven personal bests and their texts on the hiscores page.
class HiscoresManager : public eng::Behaviour {
  public:
    static inline HiscoresManager* _hiscoresManager = nullptr;

    // Scene texts showing the bests.
    eng::Text* timeText = nullptr;
    eng::Text* scoreText = nullptr;
    eng::Text* killsText = nullptr;
    eng::Text* oneShotsText = nullptr;
    eng::Text* closeCallsText = nullptr;
    eng::Text* accuracyText = nullptr;
    eng::Text* killstreaksText = nullptr;

    bool hiscoresActive = false;

    // The bests; counts are held as reals too.
    float currentBestTime = 0.0f;
    float currentBestScore = 0.0f;
    float currentBestKills = 0.0f;
    float currentBestOneShots = 0.0f;
    float currentBestCloseCalls = 0.0f;
    float currentBestAccuracy = 0.0f;
    float currentBestKillstreaks = 0.0f;

    // Only a strictly greater value is a new best.
    static bool NewHiscoreCheck(float newValue, float currentBestValue) {
        return newValue > currentBestValue;
    }
    void UpdateHiscore(eng::Text* text, std::string_view hiscoreString);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
