/*
 * Keeps the running score, writes it to its own text widget at each update and asks for the score
 * achievement once the benchmark is reached. A reset event sets the score to 0 and shows that at
 * once. Both events are heard only while the component is enabled.
 */
#include "results/ScoreListener.h"

#include <cstdio>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Text.h"
#include "services/AchivementsManager.h"

void ScoreListener::Awake() {
    if (!eng::ClaimSingleton(_scoreListener, this)) return;
    scoreValueText = gameObject().GetComponent<eng::Text>();
}

void ScoreListener::OnEnable() {
    GameEvents::OnScoreUpdate.Subscribe<&ScoreListener::UpdateTheScore>(this);
    GameEvents::OnResetEverything.Subscribe<&ScoreListener::ResetToDefaultState>(this);
}

void ScoreListener::OnDisable() {
    GameEvents::OnScoreUpdate.Unsubscribe<&ScoreListener::UpdateTheScore>(this);
    GameEvents::OnResetEverything.Unsubscribe<&ScoreListener::ResetToDefaultState>(this);
}

void ScoreListener::OnDestroy() {
    eng::ReleaseSingleton(_scoreListener, this);
}

void ScoreListener::UpdateTheScore(int amountEarned) {
    score += amountEarned;
    ShowScore();
    // The score badge, until it is earned (it stays earned from one run to the next).
    const GameManager* game = GameManager::_gameManager;
    const AchivementsManager* achievements = AchivementsManager::_achievementsManager;
    if (!game || !achievements || achievements->IsUnlocked(achievements->scoreAchievementId))
        return;
    // Reaching the benchmark exactly is enough: with a benchmark of 1000, 990 plus 10 unlocks it
    // and 999 does not.
    if (score < game->GetScoreBenchmark()) return;
    GameEvents::UnlockAchievement(achievements->scoreAchievementId);
}

void ScoreListener::ResetToDefaultState() {
    score = 0;
    ShowScore();
}

void ScoreListener::ShowScore() {
    if (!scoreValueText) return;
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 leaves
    // room.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", score);
    scoreValueText->SetText(digits);
}
