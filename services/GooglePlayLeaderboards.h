#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"

// Posts the results of a game to the online leaderboards, and opens the service's view of them.
class GooglePlayLeaderboards : public eng::Behaviour {
  public:
    static inline GooglePlayLeaderboards* _gpLeaderboards = nullptr;

    // Service-issued leaderboard identifiers (configuration, set by the scene).
    std::string_view scoreLeaderboard;
    std::string_view killsLeaderboard;
    std::string_view oneShotsLeaderboard;
    std::string_view closeCallsLeaderboard;
    std::string_view accuracyLeaderboard;
    std::string_view killstreaksLeaderboard;

    // Reports a value; 0 or less is never reported. Handed over signed in or not; the
    // service's answer is ignored.
    void UpdateLeaderboard(std::string_view leaderboard, std::int64_t value);
    void DisplayLeaderboards();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
