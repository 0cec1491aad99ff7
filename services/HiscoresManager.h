#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

namespace eng {
class Canvas;
class Text;
}  // namespace eng
class ServiceNotice;

// The seven personal bests and their texts on the hiscores page.
class HiscoresManager : public eng::Behaviour {
  public:
    static inline HiscoresManager* _hiscoresManager = nullptr;

    eng::Canvas* hiscoresCanvas = nullptr;  // the object's own canvas, found when waking

    // Scene texts showing the bests.
    eng::Text* timeText = nullptr;
    eng::Text* scoreText = nullptr;
    eng::Text* killsText = nullptr;
    eng::Text* oneShotsText = nullptr;
    eng::Text* closeCallsText = nullptr;
    eng::Text* accuracyText = nullptr;
    eng::Text* killstreaksText = nullptr;
    // Scene: says the online leaderboards need a signed-in player.
    ServiceNotice* serviceNotice = nullptr;

    bool hiscoresActive = false;

    // The bests; counts are held as reals too.
    float currentBestTime = 0.0f;
    float currentBestScore = 0.0f;
    float currentBestKills = 0.0f;
    float currentBestOneShots = 0.0f;
    float currentBestCloseCalls = 0.0f;
    float currentBestAccuracy = 0.0f;
    float currentBestKillstreaks = 0.0f;

    // Shows or hides the page.
    void SetHiscoreActiveState(bool b);
    // Only a strictly greater value is a new best.
    static bool NewHiscoreCheck(float newValue, float currentBestValue) {
        return newValue > currentBestValue;
    }
    void UpdateHiscore(eng::Text* text, std::string_view hiscoreString);
    // Puts every best into its text: the time as minutes, seconds and hundredths ("01:15:50"),
    // the accuracy with two decimals and "%", the counts as whole numbers.
    void ShowLoadedBests();
    // The page's control for the online leaderboards.
    void OpenGlobalHiScores();
    // Hub handler: the page steps aside while the shop is open.
    void StoreStateReactor(bool storeOpen);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
