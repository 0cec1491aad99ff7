#pragma once

#include <cstdint>
#include <string>

#include "platform/services/LocalServiceOptions.h"

// One run of the autoplayer, as its command line sets it.
struct AutoplayOptions {
    int games = 1;
    // Game i plays with the random seed `seed + i`.
    std::uint32_t seed = 1;
    std::string policy = "bot";
    // The fixed real step of a frame, in seconds.
    float dt = 1.0f / 60.0f;
    // A game still going after this much play (time survived) is cut.
    double maxSeconds = 600.0;
    // When set, every hub raise goes to this file as one JSON line.
    std::string traceFile;
    // Where the game keeps its saved records.
    std::string dataDir;
    // Between games: buy boosters whenever the balance covers one; watch the adverts offered.
    bool shop = true;
    bool adverts = true;
    // The game service: with a folder (given, or inside the data folder) the games sign in,
    // unlock, report and keep a cloud copy there; with neither, they play signed out.
    eng::LocalServiceOptions service;
};
