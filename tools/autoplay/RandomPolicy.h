#pragma once

#include <random>

#include "tools/autoplay/PlayPolicy.h"

class PlayerHands;

// Plays like a toddler with the phone: presses, holds and lets go of fire, taps reload and
// grenade whether or not they show, drags the aim slider to random places, and pauses and
// resumes now and then. Its choices come from its own generator, seeded by the game's seed.
class RandomPolicy : public PlayPolicy {
  public:
    // `frameSeconds`: the real length of a frame, which turns rates into chances.
    RandomPolicy(PlayerHands& hands, float frameSeconds)
        : hands_(hands), frameSeconds_(frameSeconds) {}

    const char* name() const override { return "random"; }
    void BeginGame(std::uint32_t seed) override;
    void Act() override;
    void EndGame() override;

  private:
    // Whether something that happens `perSecond` times a second on average happens this frame.
    bool Chance(float perSecond);
    float Uniform(float low, float high);

    PlayerHands& hands_;
    float frameSeconds_;
    std::mt19937 random_;
    // The drag in progress: from, to, and how far along (0 to 1) at what pace.
    float dragFrom_ = 0.0f;
    float dragTo_ = 0.0f;
    float dragDone_ = 1.0f;
    float dragPerSecond_ = 1.0f;
    // Real seconds until a pause ends; 0 while not paused. Then resume is tapped as soon as the
    // pause menu offers it.
    float pauseLeft_ = 0.0f;
    bool resuming_ = false;
};
