#pragma once

#include "platform/core/Behaviour.h"

// The badge page. Badge numbers travel with OnAchievementUnlocked.
class AchivementsManager : public eng::Behaviour {
  public:
    static inline AchivementsManager* _achievementsManager = nullptr;

    int scoreAchievementId = 0;
    int killsAchievementId = 1;
    int oneShotsAchievementId = 2;
    int lastDitchAchievementId = 3;
    int accuracyAchievementId = 4;
    int killstreaksAchievementId = 5;

    bool achievementsActive = false;

    void SetAchievementIds();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
