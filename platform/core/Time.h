#pragma once

#include <cstdint>

namespace eng {

// The frame clock. Backends advance it once at the start of every frame.
class Time {
  public:
    // Scaled step of this frame in seconds (unscaled step times the time scale).
    static float deltaTime() { return deltaTime_; }
    // Real step of this frame in seconds, ignoring the time scale.
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Game time since start: the sum of the scaled steps.
    static double time() { return time_; }
    // Real time since start: the sum of the unscaled steps.
    static double realtimeSinceStartup() { return realtime_; }
    static std::int64_t frameCount() { return frameCount_; }

    // Starts a new frame with the given real step; a negative or non-finite step counts as 0.
    static void Advance(float unscaledDelta);
    // Back to the state of a fresh application (used when a scene is rebuilt).
    static void Reset();

  private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline double time_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline std::int64_t frameCount_ = 0;
};

}  // namespace eng
