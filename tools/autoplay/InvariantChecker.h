#pragma once

#include <cstdint>

#include "tools/autoplay/EconomyLedger.h"

// The rules that every frame of a game keeps. Check looks at the game's state after a frame;
// the first rule broken is described in message(). Nothing here allocates.
class InvariantChecker {
  public:
    // `frameAllocations`: heap allocations made in the frame; `allocationsForbidden`: whether
    // the frame belongs to play after the warm-up, where there must be none.
    bool Check(std::uint64_t frameAllocations, bool allocationsForbidden);
    const char* message() const { return message_; }
    const EconomyLedger& ledger() const { return ledger_; }

  private:
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    EconomyLedger ledger_;
    char message_[256] = {};
    // Shots counted when a frame first found no game being played; -1 during play.
    int shotsAfterEnd_ = -1;
};
