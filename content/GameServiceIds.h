#pragma once

#include <array>

// The game's listing on the online game service: the identifiers the service issued for its
// six achievements (in badge order: score, kills, one-shot kills, close calls, accuracy,
// killstreaks) and its six leaderboards (the same statistics), with the names the views show.
namespace content {

struct ServiceListing {
    const char* id;
    const char* title;
    bool percentage = false;  // a leaderboard of hundredths of a per cent
};

inline constexpr std::array<ServiceListing, 6> kServiceAchievements{{
    {"containment.achievement.score", "Score"},
    {"containment.achievement.kills", "Kills"},
    {"containment.achievement.one-shot-kills", "One-shot kills"},
    {"containment.achievement.close-calls", "Close calls"},
    {"containment.achievement.accuracy", "Accuracy"},
    {"containment.achievement.killstreaks", "Killstreaks"},
}};

inline constexpr std::array<ServiceListing, 6> kServiceLeaderboards{{
    {"containment.leaderboard.score", "Score"},
    {"containment.leaderboard.kills", "Kills"},
    {"containment.leaderboard.one-shot-kills", "One-shot kills"},
    {"containment.leaderboard.close-calls", "Close calls"},
    {"containment.leaderboard.accuracy", "Accuracy", true},
    {"containment.leaderboard.killstreaks", "Killstreaks"},
}};

}  // namespace content
