#pragma once

#include <cstdint>

namespace eng {

// The one seeded random source of the game (xoshiro128**).
// Range(float, float) includes both ends; Range(int, int) excludes the top.
class Random {
  public:
    static void InitState(std::uint32_t seed);
    // A real from a to b, both included.
    static float Range(float a, float b);
    // A whole number from a (included) to b (excluded); a when b <= a.
    static int Range(int a, int b);
    // A real from 0 to 1, both included.
    static float value();
    static std::uint32_t NextUInt();

  private:
    static inline std::uint32_t s_[4] = {0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x85a308d3u};
};

}  // namespace eng
