#include "services/AchivementsManager.h"

#include "platform/core/Singleton.h"

// The badges themselves and the page come with the badge issue.
void AchivementsManager::Awake() {
    if (!eng::ClaimSingleton(_achievementsManager, this)) return;
    SetAchievementIds();
}

void AchivementsManager::OnDestroy() {
    eng::ReleaseSingleton(_achievementsManager, this);
}

void AchivementsManager::SetAchievementIds() {
    scoreAchievementId = 0;
    killsAchievementId = 1;
    oneShotsAchievementId = 2;
    lastDitchAchievementId = 3;
    accuracyAchievementId = 4;
    killstreaksAchievementId = 5;
}
