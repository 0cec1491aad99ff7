/*
 * Turns a 32-bit seed into a repeatable number sequence held in four shared words. Floats and
 * whole numbers alike are drawn through NextUInt, so each draw moves the sequence on for every
 * caller.
 */
#include "platform/core/Random.h"

namespace eng {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) {
    // k must be 1 to 31, as shifting by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}

std::uint32_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::uint64_t state = seed;
    for (auto& word : s_) word = SplitMix(state);
    // An all-zero state would step to itself and yield zeros for ever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float Random::value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    float v = a + (b - a) * value();
    // Guard against rounding past the ends.
    if (a <= b) return v < a ? a : (v > b ? b : v);
    return v < b ? b : (v > a ? a : v);
}

int Random::Range(int a, int b) {
    // Returns before drawing, so an empty range leaves the sequence untouched.
    if (b <= a) return a;
    // Widened first, because b - a can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-shift keeps the draw unbiased enough for games and branch-free.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    // Range(0, 6) with a draw of 2^31 picks 3.
    return static_cast<int>(a + static_cast<std::int64_t>(pick));
}

}  // namespace eng
