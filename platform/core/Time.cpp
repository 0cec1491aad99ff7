#include "platform/core/Time.h"

#include <cmath>

namespace eng {

void Time::Advance(float unscaledDelta) {
    // A step that is negative, infinite or not a number is no step: the clocks stay finite.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    time_ += deltaTime_;
    realtime_ += unscaledDelta;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    timeScale_ = 1.0f;
    time_ = 0.0;
    realtime_ = 0.0;
    frameCount_ = 0;
}

}  // namespace eng
