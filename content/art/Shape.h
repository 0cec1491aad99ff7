#pragma once

#include <cstdint>
#include <vector>

#include "content/art/Bounds.h"
#include "platform/core/Math.h"

namespace art {

// A signed-distance shape in sprite units (y up): Distance() is negative inside, positive
// outside, and its magnitude is the distance to the edge (exact for the primitives, a close
// bound after smooth unions and for polar blobs, which is all anti-aliasing and outlines
// need).
//
// A shape is a small program in postfix order: primitives push a distance, combinators pop two
// and push one, transforms map the sample point for the shapes between their begin and end.
// Building a shape allocates; evaluating it does not, so a painter can sample it per pixel.
// The default shape is empty: nothing is inside, and it is the neutral element of `|`.
class Shape {
  public:
    Shape() = default;

    // Primitives.
    static Shape Circle(eng::Vec2 centre, float radius);
    static Shape Ellipse(eng::Vec2 centre, eng::Vec2 radii);
    // A box of half extents `half` whose corners are rounded by `cornerRadius`.
    static Shape RoundedBox(eng::Vec2 centre, eng::Vec2 half, float cornerRadius = 0.0f);
    // A segment from a to b swept by a circle whose radius goes from ra to rb.
    static Shape Capsule(eng::Vec2 a, eng::Vec2 b, float ra, float rb);
    static Shape Capsule(eng::Vec2 a, eng::Vec2 b, float radius) {
        return Capsule(a, b, radius, radius);
    }
    // A closed polygon (either winding, at least three points).
    static Shape Polygon(const std::vector<eng::Vec2>& points);
    // A star of `points` tips on `outerRadius` and notches on `innerRadius`; the first tip
    // points at `angleDeg` (0 is +x, counter-clockwise).
    static Shape Star(eng::Vec2 centre, float innerRadius, float outerRadius, int points,
                      float angleDeg = 90.0f);
    // A round body whose radius swells by `amplitude` in `lobes` bumps; `sharpness` 1 gives
    // soft lumps, larger values narrow them into spikes. The first bump points at `angleDeg`.
    static Shape Blob(eng::Vec2 centre, float radius, int lobes, float amplitude,
                      float sharpness = 1.0f, float angleDeg = 90.0f);
    // A circle's rim of total `thickness`.
    static Shape Ring(eng::Vec2 centre, float radius, float thickness);
    // Part of a ring with round ends, from `startDeg` counter-clockwise over `sweepDeg`.
    static Shape Arc(eng::Vec2 centre, float radius, float thickness, float startDeg,
                     float sweepDeg);
    // Everything on the side of the line through `point` that `outward` points away from.
    static Shape HalfPlane(eng::Vec2 point, eng::Vec2 outward);

    // Combinators: union, intersection, difference (this minus o).
    Shape operator|(const Shape& o) const;
    Shape operator&(const Shape& o) const;
    Shape operator-(const Shape& o) const;
    Shape& operator|=(const Shape& o);
    // A union that melts the two together over `k` units.
    Shape SmoothUnion(const Shape& o, float k) const;
    // Grows (positive) or shrinks the shape by `by` units, rounding its corners.
    Shape Inflated(float by) const;
    // The band of total `thickness` centred on the shape's edge.
    Shape Onion(float thickness) const;

    // Transforms (rotation counter-clockwise, about `pivot`).
    Shape Translated(eng::Vec2 offset) const;
    Shape Rotated(float degrees, eng::Vec2 pivot = {}) const;
    Shape Scaled(float factor, eng::Vec2 pivot = {}) const;
    // The part right of x = axis, mirrored onto the left as well.
    Shape MirroredX(float axis = 0.0f) const;
    // `count` copies around `centre`, the shape as drawn being the one pointing up (+y).
    Shape RepeatedAround(eng::Vec2 centre, int count) const;

    float Distance(eng::Vec2 p) const;
    // A box that holds every point with a negative distance.
    const Bounds& bounds() const { return bounds_; }
    bool empty() const { return ops_.empty(); }

  private:
    enum class Kind : std::uint8_t {
        Circle,
        Ellipse,
        RoundedBox,
        Capsule,
        Polygon,
        Blob,
        Arc,
        HalfPlane,
        Union,
        Intersect,
        Subtract,
        SmoothUnion,
        Inflate,
        Onion,
        BeginAffine,
        BeginMirror,
        BeginRepeat,
        End,
        // Before the right operand of a union or difference: when the sample point lies so far
        // from the operand's bounds that it cannot change the result, jump past the operand
        // and its combinator (v: the bounds, the combinator's kind and smoothing).
        SkipIfFar,
    };
    struct Op {
        Kind kind;
        float v[7];
        int first = 0;  // polygon: first vertex and vertex count
        int count = 0;
    };

    static Shape Primitive(const Op& op, Bounds bounds);
    Shape Combined(const Shape& o, Op op, Bounds bounds) const;
    void Append(const Shape& o);
    // Appends `o` behind a SkipIfFar guard, then the combinator `op`.
    void AppendGuarded(const Shape& o, const Op& op);
    Shape Wrapped(Op begin, float distanceScale, Bounds bounds) const;

    static constexpr int kMaxStack = 32;
    static constexpr int kMaxNesting = 12;

    std::vector<Op> ops_;
    std::vector<eng::Vec2> vertices_;
    Bounds bounds_;
    int stackDepth_ = 0;
    int nesting_ = 0;
};

}  // namespace art
