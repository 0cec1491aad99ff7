#pragma once

#include <string_view>

#include "tools/autoplay/GameReport.h"

// Listens for the results of a game (OnGameOver) and keeps them in a report, with the game's
// counters as they stood at that raise.
class GameOverRecorder {
  public:
    GameOverRecorder();
    ~GameOverRecorder();
    GameOverRecorder(const GameOverRecorder&) = delete;
    GameOverRecorder& operator=(const GameOverRecorder&) = delete;

    // Forgets the last results; the next game's are awaited.
    void Clear() { received_ = false; }
    bool received() const { return received_; }
    // Valid once received(); the seed, frames and allocations are the caller's to fill in.
    const GameReport& report() const { return report_; }

    // Takes the game's counters as they stand now into `report` (a game that is cut).
    static void TakeCounters(GameReport& report);

  private:
    void OnGameOver(std::string_view reason, std::string_view time, std::string_view score,
                    std::string_view kills, std::string_view oneShots, std::string_view closeCalls,
                    std::string_view accuracy, std::string_view killstreaks, int reward);

    GameReport report_;
    bool received_ = false;
};
