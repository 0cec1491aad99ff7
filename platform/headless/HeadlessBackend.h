#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class Scene;

// Steps a scene with a fixed real delta: no window, no audio device, fully deterministic.
class HeadlessBackend {
  public:
    explicit HeadlessBackend(Scene& scene, float delta = 1.0f / 60.0f);

    float delta() const { return delta_; }
    void SetDelta(float delta) { delta_ = delta; }

    void RunFrames(std::int64_t frames);
    // Runs as many frames as make up this much real time (rounded to the nearest frame).
    void RunSeconds(double seconds);
    // Runs until the predicate holds (checked after each frame) or maxFrames have run;
    // returns whether it held.
    bool RunUntil(const std::function<bool()>& done, std::int64_t maxFrames);

    Scene& scene() { return scene_; }

  private:
    Scene& scene_;
    float delta_;
};

}  // namespace eng
