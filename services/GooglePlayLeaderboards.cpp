#include "services/GooglePlayLeaderboards.h"

#include "platform/core/Singleton.h"

void GooglePlayLeaderboards::Awake() {
    eng::ClaimSingleton(_gpLeaderboards, this);
}

void GooglePlayLeaderboards::OnDestroy() {
    eng::ReleaseSingleton(_gpLeaderboards, this);
}

void GooglePlayLeaderboards::UpdateLeaderboard(std::string_view leaderboard, std::int64_t value) {
    if (value <= 0) return;
    // Not sent yet: the game-services client is still to come.
    (void)leaderboard;
}
