/*
 * Passes the game's badge-unlock event on to the online game service. While the component is
 * enabled, six handlers listen to the same event, so each raised number reaches all six; each
 * hands it to Unlock with its own badge number and identifier, and Unlock lets only the matching
 * pair through. The subscriptions follow enable and disable, while the singleton pointer follows
 * wake and destroy.
 */
#include "services/GooglePlayAchievements.h"

#include "core/GameEvents.h"
#include "platform/core/Singleton.h"
#include "platform/services/GameServicesClient.h"

void GooglePlayAchievements::Awake() {
    eng::ClaimSingleton(_gpAchievements, this);
}

void GooglePlayAchievements::OnDestroy() {
    eng::ReleaseSingleton(_gpAchievements, this);
}

void GooglePlayAchievements::OnEnable() {
    GameEvents::OnAchievementUnlocked.Subscribe<&GooglePlayAchievements::UnlockScoreAchievement>(
        this);
    GameEvents::OnAchievementUnlocked.Subscribe<&GooglePlayAchievements::UnlockKillsAchievement>(
        this);
    GameEvents::OnAchievementUnlocked.Subscribe<&GooglePlayAchievements::UnlockOneShotsAchievement>(
        this);
    GameEvents::OnAchievementUnlocked
        .Subscribe<&GooglePlayAchievements::UnlockCloseCallsAchievement>(this);
    GameEvents::OnAchievementUnlocked.Subscribe<&GooglePlayAchievements::UnlockAccuracyAchievement>(
        this);
    GameEvents::OnAchievementUnlocked
        .Subscribe<&GooglePlayAchievements::UnlockKillstreaksAchievement>(this);
}

// Mirrors OnEnable handler by handler; one added there has to be removed here too, or the event
// stays bound to a disabled component.
void GooglePlayAchievements::OnDisable() {
    GameEvents::OnAchievementUnlocked.Unsubscribe<&GooglePlayAchievements::UnlockScoreAchievement>(
        this);
    GameEvents::OnAchievementUnlocked.Unsubscribe<&GooglePlayAchievements::UnlockKillsAchievement>(
        this);
    GameEvents::OnAchievementUnlocked
        .Unsubscribe<&GooglePlayAchievements::UnlockOneShotsAchievement>(this);
    GameEvents::OnAchievementUnlocked
        .Unsubscribe<&GooglePlayAchievements::UnlockCloseCallsAchievement>(this);
    GameEvents::OnAchievementUnlocked
        .Unsubscribe<&GooglePlayAchievements::UnlockAccuracyAchievement>(this);
    GameEvents::OnAchievementUnlocked
        .Unsubscribe<&GooglePlayAchievements::UnlockKillstreaksAchievement>(this);
}

// The badge numbers are fixed: 0 score, 1 kills, 2 one-shot kills, 3 close calls, 4 accuracy,
// 5 killstreaks.
void GooglePlayAchievements::UnlockScoreAchievement(int id) {
    Unlock(id, 0, scoreAchievement);
}

void GooglePlayAchievements::UnlockKillsAchievement(int id) {
    Unlock(id, 1, killsAchievement);
}

void GooglePlayAchievements::UnlockOneShotsAchievement(int id) {
    Unlock(id, 2, oneShotsAchievement);
}

void GooglePlayAchievements::UnlockCloseCallsAchievement(int id) {
    Unlock(id, 3, closeCallsAchievement);
}

void GooglePlayAchievements::UnlockAccuracyAchievement(int id) {
    Unlock(id, 4, accuracyAchievement);
}

void GooglePlayAchievements::UnlockKillstreaksAchievement(int id) {
    Unlock(id, 5, killstreaksAchievement);
}

void GooglePlayAchievements::Unlock(int raised, int own, std::string_view achievement) {
    // With 3 raised, the score handler compares 3 with 0 and stops, and the close-calls handler
    // compares 3 with 3 and goes on. A number outside 0 to 5 matches none.
    if (raised != own) return;
    eng::GameServicesClient* client = eng::GameServicesClient::current();
    // The null test has to come first, as there may be no client to ask about the sign-in.
    if (client && client->IsAuthenticated()) client->UnlockAchievement(achievement);
}

void GooglePlayAchievements::DisplayGpAchievements() {
    // Unlike Unlock, this does not ask whether the player is signed in.
    if (eng::GameServicesClient* client = eng::GameServicesClient::current())
        client->ShowAchievementsView();
}
