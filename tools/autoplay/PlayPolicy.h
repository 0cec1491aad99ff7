#pragma once

#include <cstdint>

// How the autoplayer plays: what it presses, holds and drags before each frame of play.
// A policy acts only through the controls a player uses; it allocates nothing while it acts.
class PlayPolicy {
  public:
    virtual ~PlayPolicy() = default;
    virtual const char* name() const = 0;
    // A new game with this seed begins.
    virtual void BeginGame(std::uint32_t seed) { (void)seed; }
    // Before each frame while the game is being played.
    virtual void Act() = 0;
    // The game has ended (or is being cut): let go of everything.
    virtual void EndGame() {}
};
