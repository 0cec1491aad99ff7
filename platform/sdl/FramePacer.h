#pragma once

#include <cstdint>

namespace eng {

// Measures the real step between frames and keeps the loop at the target frame rate
// (Screen::targetFrameRate, 60 when unset). With vsync the present waits for the display;
// when it does not (no vsync, or a display that does not block), the pacer sleeps the rest
// of the frame so the processor does not spin.
class FramePacer {
  public:
    // A frame step never exceeds this (a stall or a breakpoint must not leap the game).
    static constexpr float kMaxStep = 0.1f;

    explicit FramePacer(bool vsync);

    // The real time since the previous call, clamped to kMaxStep; the first call gives one
    // target period.
    float NextStep();
    // After the frame is presented: sleeps until the target period has passed since NextStep.
    void WaitForTarget();

  private:
    static float TargetPeriod();
    double Seconds(std::uint64_t ticks) const;

    bool vsync_;
    std::uint64_t frequency_;
    std::uint64_t frameStart_ = 0;
};

}  // namespace eng
