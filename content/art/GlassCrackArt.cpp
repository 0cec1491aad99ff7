// The cracks the smasher's blows leave in the chamber's glass, painted in the chamber art's
// units around the point of the blow (content/art/Chamber.h), where their sprites pivot.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "content/art/Chamber.h"
#include "content/art/Painters.h"
#include "content/art/Rng.h"

namespace art {

using chamber::kImpact;
using chamber::kOpeningCentre;
using chamber::kOpeningHalf;
using eng::Color;
using eng::Vec2;

namespace {

// Glass breaks in straight spokes from the point of the blow, joined by rings of shorter cracks
// further out: the harder the blows, the more spokes, the longer, the more rings. Painted white
// with a faint halo, within the opening of the frame (both are in the chamber art's units around
// the point of the blow).
void PaintCracks(Canvas& c, std::uint32_t seed, int spokes, float minReach, float maxReach,
                 std::initializer_list<float> rings) {
    Rng rng(seed);
    constexpr float kTau = 6.2831853f;
    std::vector<float> angle(spokes), bend(spokes), reach(spokes);
    for (int i = 0; i < spokes; ++i) {
        angle[i] =
            kTau * (static_cast<float>(i) + rng.Range(-0.3f, 0.3f)) / static_cast<float>(spokes);
        bend[i] = rng.Range(-0.12f, 0.12f);
        reach[i] = rng.Range(minReach, maxReach);
    }
    const auto along = [&](int i, float r) {
        const float a = angle[i] + bend[i] * r;
        return Vec2{std::cos(a), std::sin(a)} * r;
    };
    Shape cracks = Shape::Circle({}, 0.05f);
    for (int i = 0; i < spokes; ++i) {
        // A spoke runs in a few straight pieces, thinning towards its end.
        constexpr int kPieces = 4;
        for (int k = 0; k < kPieces; ++k) {
            const float r0 = reach[i] * static_cast<float>(k) / kPieces;
            const float r1 = reach[i] * static_cast<float>(k + 1) / kPieces;
            cracks |= Shape::Capsule(along(i, r0), along(i, r1), 0.02f * (1.0f - r0 / reach[i]),
                                     0.004f + 0.016f * (1.0f - r1 / reach[i]));
        }
    }
    for (float ring : rings) {
        for (int i = 0; i < spokes; ++i) {
            const int j = (i + 1) % spokes;
            if (reach[i] < ring || reach[j] < ring || !rng.Chance(0.8f)) continue;
            cracks |= Shape::Capsule(along(i, ring * rng.Range(0.9f, 1.05f)),
                                     along(j, ring * rng.Range(0.9f, 1.05f)), 0.007f);
        }
    }
    const Shape opening =
        Shape::RoundedBox(kOpeningCentre - kImpact, kOpeningHalf - Vec2{0.05f, 0.05f}, 0.15f);
    cracks = cracks & opening;
    c.Fill(cracks.Inflated(0.025f), Color{0.75f, 0.92f, 1.0f, 0.22f});
    c.Fill(cracks, Color{1.0f, 1.0f, 1.0f, 0.85f});
}

}  // namespace

// The first crack is a small star round the blow.
void PaintGlassCrackSmall(Canvas& c) {
    PaintCracks(c, 11, 7, 0.45f, 1.0f, {0.3f});
}

// The second spreads across the whole pane.
void PaintGlassCrackWide(Canvas& c) {
    PaintCracks(c, 23, 13, 1.3f, 3.0f, {0.55f, 1.05f, 1.6f});
}

}  // namespace art
