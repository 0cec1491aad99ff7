#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

// Forwards badge unlocks to the online achievements, and opens the service's achievements view.
class GooglePlayAchievements : public eng::Behaviour {
  public:
    static inline GooglePlayAchievements* _gpAchievements = nullptr;

    // Service-issued achievement identifiers (configuration, set by the scene).
    std::string_view scoreAchievement;
    std::string_view killsAchievement;
    std::string_view oneShotsAchievement;
    std::string_view closeCallsAchievement;
    std::string_view accuracyAchievement;
    std::string_view killstreaksAchievement;

    // Each acts on its own badge number only, and only while the player is signed in; an
    // unlock while nobody is signed in is not sent later.
    void UnlockScoreAchievement(int id);
    void UnlockKillsAchievement(int id);
    void UnlockOneShotsAchievement(int id);
    void UnlockCloseCallsAchievement(int id);
    void UnlockAccuracyAchievement(int id);
    void UnlockKillstreaksAchievement(int id);

    void DisplayGpAchievements();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    static void Unlock(int raised, int own, std::string_view achievement);
};
