/*
 * Hands scores to the game service and opens its leaderboards view, looking the client up at each
 * call; without a client both do nothing.
 */
#include "services/GooglePlayLeaderboards.h"

#include "platform/core/Singleton.h"
#include "platform/services/GameServicesClient.h"

void GooglePlayLeaderboards::Awake() {
    eng::ClaimSingleton(_gpLeaderboards, this);
}

void GooglePlayLeaderboards::OnDestroy() {
    eng::ReleaseSingleton(_gpLeaderboards, this);
}

void GooglePlayLeaderboards::UpdateLeaderboard(std::string_view leaderboard, std::int64_t value) {
    if (value <= 0) return;
    if (eng::GameServicesClient* client = eng::GameServicesClient::current())
        client->ReportScore(value, leaderboard, {});
}

void GooglePlayLeaderboards::DisplayLeaderboards() {
    // No sign-in check is made here before the view is requested.
    if (eng::GameServicesClient* client = eng::GameServicesClient::current())
        client->ShowLeaderboardsView();
}
