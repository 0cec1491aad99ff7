/*
 * Box arithmetic by value: each operation returns a new box and leaves its operands alone. The
 * default box is inside out, so Merged and Including can grow from it without a special first
 * step.
 */
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace art {

// An axis-aligned box in shape units; empty when min exceeds max.
struct Bounds {
    eng::Vec2 min{1e30f, 1e30f};
    eng::Vec2 max{-1e30f, -1e30f};

    static Bounds Around(eng::Vec2 centre, eng::Vec2 half) {
        return {centre - half, centre + half};
    }
    // The comparison is strict, so a single point or a line isn't empty.
    bool empty() const { return min.x > max.x || min.y > max.y; }
    eng::Vec2 centre() const { return (min + max) * 0.5f; }
    eng::Vec2 size() const { return max - min; }

    Bounds Expanded(float by) const {
        // Growing an inverted box could turn it into a real one: x from 2 to 1, grown by 1, would
        // become 1 to 2.
        if (empty()) return *this;
        return {min - eng::Vec2{by, by}, max + eng::Vec2{by, by}};
    }
    Bounds Merged(const Bounds& o) const {
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    Bounds Overlap(const Bounds& o) const {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
    Bounds Including(eng::Vec2 p) const {
        return {{std::min(min.x, p.x), std::min(min.y, p.y)},
                {std::max(max.x, p.x), std::max(max.y, p.y)}};
    }
};

}  // namespace art
