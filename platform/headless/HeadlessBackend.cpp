/*
 * Each run calls Step in a plain loop with the stored delta, so the frame count, not the clock,
 * decides how far the scene advances.
 */
#include "platform/headless/HeadlessBackend.h"

#include <cmath>

#include "platform/core/Scene.h"

namespace eng {

HeadlessBackend::HeadlessBackend(Scene& scene, float delta) : scene_(scene), delta_(delta) {}

void HeadlessBackend::RunFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) scene_.Step(delta_);
}

void HeadlessBackend::RunSeconds(double seconds) {
    // At the default delta, 0.5 seconds comes to 30 frames.
    RunFrames(static_cast<std::int64_t>(std::llround(seconds / delta_)));
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        scene_.Step(delta_);
        if (done()) return true;
    }
    return false;
}

}  // namespace eng
