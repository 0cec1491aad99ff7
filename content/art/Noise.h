#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace art {

// Smooth value noise for grime, clouds and smoke; the same everywhere for the same seed.
class Noise {
  public:
    // A value in [0, 1) for a lattice point.
    static float Hash(int x, int y, std::uint32_t seed);
    // Noise in [0, 1) that varies over about one unit.
    static float Value(eng::Vec2 p, std::uint32_t seed);
    // `octaves` layers of Value, each twice as fine and half as strong, in [0, 1).
    static float Fractal(eng::Vec2 p, int octaves, std::uint32_t seed);
};

}  // namespace art
