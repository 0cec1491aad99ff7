/*
 * Times frames with SDL's performance counter: NextStep stamps the frame's start, and
 * WaitForTarget measures from that stamp, so it belongs after NextStep in the same frame.
 */
#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include "platform/camera/Screen.h"

namespace eng {
namespace {

// With vsync a frame that ends this much before its period did not wait for the display.
constexpr double kVsyncSlack = 0.002;

}  // namespace

FramePacer::FramePacer(bool vsync) : vsync_(vsync), frequency_(SDL_GetPerformanceFrequency()) {}

float FramePacer::TargetPeriod() {
    const int fps = Screen::targetFrameRate();
    return 1.0f / static_cast<float>(fps > 0 ? fps : 60);
}

double FramePacer::Seconds(std::uint64_t ticks) const {
    return static_cast<double>(ticks) / static_cast<double>(frequency_);
}

float FramePacer::NextStep() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float step =
        frameStart_ == 0 ? TargetPeriod() : static_cast<float>(Seconds(now - frameStart_));
    frameStart_ = now;
    return step > kMaxStep ? kMaxStep : step;
}

void FramePacer::WaitForTarget() {
    const double left = TargetPeriod() - Seconds(SDL_GetPerformanceCounter() - frameStart_);
    if (left <= (vsync_ ? kVsyncSlack : 0.001)) return;
    // The cast drops the fraction: at 60 frames a second, 10 ms of work leaves 6.67 ms and asks
    // for 6.
    SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

}  // namespace eng
