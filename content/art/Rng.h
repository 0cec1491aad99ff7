#pragma once

#include <cstdint>

namespace art {

// A small seeded random source for painting. Art uses its own so that every sprite comes out
// the same on every start and painting never moves the game's Random sequence.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}

    // A real between a and b (both included).
    float Range(float a, float b);
    // A whole number from a up to b (b excluded).
    int Range(int a, int b);
    bool Chance(float probability) { return Range(0.0f, 1.0f) < probability; }

  private:
    std::uint32_t Next();
    std::uint32_t state_;
};

}  // namespace art
