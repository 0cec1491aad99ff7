/*
 * Steps one 32-bit state per draw and maps it to a range, so the order of calls decides the
 * values.
 */
#include "content/art/Rng.h"

namespace art {

std::uint32_t Rng::Next() {
    // xorshift32 over a non-zero state.
    std::uint32_t x = state_ ? state_ : 0x6d2b79f5u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

float Rng::Range(float a, float b) {
    const float unit = static_cast<float>(Next() >> 8) / 16777215.0f;
    return a + (b - a) * unit;
}

int Rng::Range(int a, int b) {
    // An empty range returns a without a draw, so the sequence does not advance.
    if (b <= a) return a;
    return a + static_cast<int>(Next() % static_cast<std::uint32_t>(b - a));
}

}  // namespace art
