#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace eng {

// What the game service keeps for the signed-in player: the unlocked achievements, each
// leaderboard's best and the latest reports. Identifiers sit in fixed arrays, so adding a
// record during play allocates nothing.
struct ServiceRecords {
    static constexpr std::size_t kIdCapacity = 64;

    struct Achievement {
        char id[kIdCapacity] = {};
        std::int64_t unlockedUnix = 0;  // seconds
        std::string_view Id() const { return id; }
    };
    struct Report {
        char leaderboard[kIdCapacity] = {};
        std::int64_t score = 0;
        std::int64_t atUnix = 0;
        std::string_view Leaderboard() const { return leaderboard; }
    };

    // Copies an identifier into a record's array; false (and nothing copied) when it is empty,
    // too long or holds a character that the service's files cannot keep.
    static bool CopyId(std::string_view id, char (&to)[kIdCapacity]) {
        if (id.empty() || id.size() >= kIdCapacity) return false;
        for (char c : id)
            if (c <= ' ' || c > '~') return false;
        std::memcpy(to, id.data(), id.size());
        to[id.size()] = '\0';
        return true;
    }

    const Achievement* FindAchievement(std::string_view id) const {
        auto it = std::find_if(achievements.begin(), achievements.end(),
                               [id](const Achievement& a) { return a.Id() == id; });
        return it == achievements.end() ? nullptr : &*it;
    }
    const Report* FindBest(std::string_view leaderboard) const {
        auto it = std::find_if(bests.begin(), bests.end(), [leaderboard](const Report& r) {
            return r.Leaderboard() == leaderboard;
        });
        return it == bests.end() ? nullptr : &*it;
    }

    std::vector<Achievement> achievements;  // in the order they were unlocked
    std::vector<Report> bests;              // one per leaderboard reported to
    std::vector<Report> latest;             // the latest reports, oldest first
};

}  // namespace eng
