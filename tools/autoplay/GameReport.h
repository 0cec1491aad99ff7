#pragma once

#include <cstdint>
#include <string>

// How one game went, as the results screen would show it, plus the autoplayer's own counts.
struct GameReport {
    enum class Ending { Death, Escape, Cut };

    std::uint32_t seed = 0;
    float timeSurvived = 0.0f;
    int score = 0;
    int kills = 0;
    int oneShots = 0;
    int closeCalls = 0;
    float accuracy = 0.0f;  // per cent
    int killstreaks = 0;
    int reward = 0;
    // The currency balance as the game started.
    int balanceAtStart = 0;
    // The game's own fail reason; empty for a game that was cut.
    std::string failReason;
    Ending ending = Ending::Cut;
    // Frames stepped from the start of the game to its results.
    std::int64_t frames = 0;
    // Heap allocations made in the frames of this game, from its start to its end.
    std::uint64_t allocationsAfterWarmup = 0;
};
