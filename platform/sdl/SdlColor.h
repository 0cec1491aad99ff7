#pragma once

#include <SDL.h>

#include <cmath>

#include "platform/core/Math.h"

namespace eng {

// An engine colour as the renderer takes it: each channel clamped to 0..1, rounded to 8 bits.
inline SDL_Color ToSdl(const Color& c) {
    const auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
    };
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace eng
