/*
 * Hashes the integer lattice points around a position, blends them into smooth noise and stacks
 * that noise at doubling frequencies. There is no stored state, so equal inputs give equal
 * results.
 */
#include "content/art/Noise.h"

#include <cmath>

namespace art {

float Noise::Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float Noise::Value(eng::Vec2 p, std::uint32_t seed) {
    // A bare cast would round towards zero; floor keeps the cells even below it: -0.3 falls in
    // cell -1 with tx 0.7.
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = p.x - fx, ty = p.y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return eng::Lerp(eng::Lerp(a, b, tx), eng::Lerp(c, d, tx), ty);
}

float Noise::Fractal(eng::Vec2 p, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(p, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
        total += weight;
        p = p * 2.0f;
        weight *= 0.5f;
    }
    // Dividing by the weights used keeps the range: three octaves total 0.875. With no octaves the
    // result is 0.
    return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace art
