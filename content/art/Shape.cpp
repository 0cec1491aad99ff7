/*
 * Builds 2D shapes as small postfix programs and evaluates them to signed distances, negative
 * inside and positive outside. Factories emit a program that leaves one distance, operators join
 * two programs and add a combining op, and transforms bracket a program between a Begin op and an
 * End. Distance runs the ops in order with a stack of distances and a second stack of saved sample
 * positions. While a shape is built, bounds_, stackDepth_ and nesting_ are carried along with the
 * ops: bounds_ lets Distance skip operands that are too far to matter, and the other two are
 * checked against the sizes of its fixed arrays.
 */
#include "content/art/Shape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"

namespace art {

using eng::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;
// The distance reported for an empty shape: a large positive value, so every sample counts as
// outside.
constexpr float kFar = 1e30f;
// Half-size of the box given to a half-plane, which has no real extent; a finite box keeps the
// bounds arithmetic on ordinary numbers.
constexpr float kHuge = 1e6f;

float Radians(float degrees) {
    return degrees * (kPi / 180.0f);
}
float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

// The box around `b` after mapping its corners through `forward`.
template <typename F>
Bounds MapBounds(const Bounds& b, F forward) {
    // An empty box has no meaningful corners, so it passes through unmapped.
    if (b.empty()) return b;
    Bounds out;
    // Four corners are enough because the maps passed in are affine, which puts the extremes of
    // the image at corners. The result is the box of a box, so repeated rotation widens it: a
    // square of half-size 1 turned by 45 degrees gets half-size 1.41, and a second such turn gives
    // 2.
    for (Vec2 corner : {b.min, Vec2{b.max.x, b.min.y}, b.max, Vec2{b.min.x, b.max.y}})
        out = out.Including(forward(corner));
    return out;
}

}  // namespace

Shape Shape::Primitive(const Op& op, Bounds bounds) {
    Shape s;
    s.ops_.push_back(op);
    s.bounds_ = bounds;
    // A primitive op pushes exactly one distance, so one stack slot is enough.
    s.stackDepth_ = 1;
    return s;
}

Shape Shape::Circle(Vec2 centre, float radius) {
    return Primitive({Kind::Circle, {centre.x, centre.y, radius}},
                     Bounds::Around(centre, {radius, radius}));
}

Shape Shape::Ellipse(Vec2 centre, Vec2 radii) {
    // Nearly equal radii take the circle path, which has a direct formula where the ellipse needs
    // iteration.
    if (std::fabs(radii.x - radii.y) < 1e-6f) return Circle(centre, radii.x);
    return Primitive({Kind::Ellipse, {centre.x, centre.y, radii.x, radii.y}},
                     Bounds::Around(centre, radii));
}

Shape Shape::RoundedBox(Vec2 centre, Vec2 half, float cornerRadius) {
    // The corner radius can't exceed the smaller half-size, or the straight part of that side
    // would have negative length. With half-sizes 4 and 2, a radius of 3 becomes 2.
    cornerRadius = std::min(cornerRadius, std::min(half.x, half.y));
    return Primitive({Kind::RoundedBox, {centre.x, centre.y, half.x, half.y, cornerRadius}},
                     Bounds::Around(centre, half));
}

// Returns a Circle for the degenerate cases, so a Capsule op always has distinct ends and l2
// greater than rr * rr. Distance relies on both when it divides by l2 and takes the root of a2.
// For example, ends 3 apart with radii 5 and 1 give 9 - 16 < 0, and the larger circle is returned.
Shape Shape::Capsule(Vec2 a, Vec2 b, float ra, float rb) {
    const Vec2 ba = b - a;
    const float l2 = ba.Dot(ba);
    const float rr = ra - rb;
    // One end's circle holds the other: the swept shape is that circle.
    if (l2 < 1e-12f || l2 - rr * rr <= 1e-9f) return ra >= rb ? Circle(a, ra) : Circle(b, rb);
    const Bounds box = Bounds::Around(a, {ra, ra}).Merged(Bounds::Around(b, {rb, rb}));
    return Primitive({Kind::Capsule, {a.x, a.y, b.x, b.y, ra, rb}}, box);
}

Shape Shape::Polygon(const std::vector<Vec2>& points) {
    if (points.size() < 3) {
        eng::Log::Warning("art: a polygon needs three points, got %zu", points.size());
        return {};
    }
    Shape s;
    Bounds box;
    for (Vec2 p : points) box = box.Including(p);
    s.vertices_ = points;
    Op op{Kind::Polygon, {}};
    // An index into vertices_ rather than a pointer, so it survives copying and can be shifted by
    // Append when shapes are joined.
    op.first = 0;
    op.count = static_cast<int>(points.size());
    s.ops_.push_back(op);
    s.bounds_ = box;
    s.stackDepth_ = 1;
    return s;
}

// Corners alternate between outerRadius at even indices and innerRadius at odd ones, starting at
// angleDeg. Five points make ten corners 36 degrees apart. Fewer than two points are raised to
// two, which gives four corners and so satisfies Polygon's minimum of three.
Shape Shape::Star(Vec2 centre, float innerRadius, float outerRadius, int points, float angleDeg) {
    if (points < 2) points = 2;
    std::vector<Vec2> corners;
    corners.reserve(static_cast<std::size_t>(points) * 2);
    const float step = kPi / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i) {
        const float a = Radians(angleDeg) + step * static_cast<float>(i);
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        corners.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return Polygon(corners);
}

Shape Shape::Blob(Vec2 centre, float radius, int lobes, float amplitude, float sharpness,
                  float angleDeg) {
    // The lobe term in Distance lies between 0 and 1, so the rim reaches at most radius +
    // amplitude; a negative amplitude only pulls it inwards.
    const float reach = radius + std::max(amplitude, 0.0f);
    return Primitive({Kind::Blob,
                      {centre.x, centre.y, radius, static_cast<float>(lobes), amplitude,
                       std::max(sharpness, 0.05f), Radians(angleDeg)}},
                     Bounds::Around(centre, {reach, reach}));
}

Shape Shape::Ring(Vec2 centre, float radius, float thickness) {
    return Circle(centre, radius).Onion(thickness);
}

// Only the size of sweepDeg counts, capped at a full turn, so -90 covers the same arc as 90. The
// bounds are those of the whole ring, whatever the sweep.
Shape Shape::Arc(Vec2 centre, float radius, float thickness, float startDeg, float sweepDeg) {
    const float half = thickness * 0.5f;
    const float reach = radius + half;
    return Primitive({Kind::Arc,
                      {centre.x, centre.y, radius, half, Radians(startDeg),
                       Radians(std::min(std::fabs(sweepDeg), 360.0f))}},
                     Bounds::Around(centre, {reach, reach}));
}

Shape Shape::HalfPlane(Vec2 point, Vec2 outward) {
    // The normal must have unit length for the dot product in Distance to be a true distance; it
    // is positive on the outward side.
    const Vec2 n = outward.Normalized();
    return Primitive({Kind::HalfPlane, {point.x, point.y, n.x, n.y}},
                     Bounds::Around({}, {kHuge, kHuge}));
}

// Joins another program to this one. Polygon ops are copied and their first index is moved past
// the vertices already here; guard counts are relative, so they need no change.
void Shape::Append(const Shape& o) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), o.vertices_.begin(), o.vertices_.end());
    for (Op op : o.ops_) {
        if (op.kind == Kind::Polygon) op.first += base;
        ops_.push_back(op);
    }
}

// Adds an operand and its combining op behind a guard that can jump over both. The guard reads the
// left distance from the top of the stack, so this shape must already hold a program; the
// operators return early when it is empty.
void Shape::AppendGuarded(const Shape& o, const Op& op) {
    const Bounds& b = o.bounds_;
    const float k = op.kind == Kind::SmoothUnion ? op.v[0] : 0.0f;
    Op guard{Kind::SkipIfFar, {b.min.x, b.min.y, b.max.x, b.max.y, static_cast<float>(op.kind), k}};
    // Covers the operand's ops plus the combining op. With a single circle as operand the count is
    // 2: a guard at index 1 moves the loop to index 3, and its increment then lands on 4, just
    // past the combine.
    guard.count = static_cast<int>(o.ops_.size()) + 1;
    ops_.push_back(guard);
    Append(o);
    ops_.push_back(op);
}

Shape Shape::Combined(const Shape& o, Op op, Bounds bounds) const {
    Shape s = *this;
    // An intersection takes the larger distance, so a far operand decides the result instead of
    // dropping out, and no guard can be used.
    if (op.kind == Kind::Intersect) {
        s.Append(o);
        s.ops_.push_back(op);
    } else {
        s.AppendGuarded(o, op);
    }
    s.bounds_ = bounds;
    // The left result occupies one slot while the right operand runs, hence the + 1 on that side
    // only. With primitives, (a | b) | c needs 2 slots but a | (b | c) needs 3, so long chains
    // should grow on the left.
    s.stackDepth_ = std::max(stackDepth_, o.stackDepth_ + 1);
    // Transforms in one operand are closed by their End before the other runs, so the nesting
    // levels do not add up.
    s.nesting_ = std::max(nesting_, o.nesting_);
    if (s.stackDepth_ > kMaxStack) throw std::length_error("art::Shape: combined too deeply");
    return s;
}

Shape Shape::operator|(const Shape& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return Combined(o, {Kind::Union, {}}, bounds_.Merged(o.bounds_));
}

// Appends in place instead of copying the whole program as operator| does. The depth is checked
// before anything is changed, so when that check throws the shape is as it was.
Shape& Shape::operator|=(const Shape& o) {
    if (o.empty()) return *this;
    if (empty()) return *this = o;
    const int depth = std::max(stackDepth_, o.stackDepth_ + 1);
    if (depth > kMaxStack) throw std::length_error("art::Shape: combined too deeply");
    AppendGuarded(o, {Kind::Union, {}});
    bounds_ = bounds_.Merged(o.bounds_);
    stackDepth_ = depth;
    nesting_ = std::max(nesting_, o.nesting_);
    return *this;
}

Shape Shape::operator&(const Shape& o) const {
    if (empty() || o.empty()) return {};
    return Combined(o, {Kind::Intersect, {}}, bounds_.Overlap(o.bounds_));
}

Shape Shape::operator-(const Shape& o) const {
    if (empty() || o.empty()) return *this;
    // Cutting only removes area, so the left bounds still hold.
    return Combined(o, {Kind::Subtract, {}}, bounds_);
}

Shape Shape::SmoothUnion(const Shape& o, float k) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    // Distance divides by k, so it must stay above zero.
    k = std::max(k, 1e-6f);
    // The blend lowers the distance most where both operands are equal, by k / 4, so the outline
    // can bulge past the merged box by that much. With a = b = 1 and k = 2 the result is 0.5.
    return Combined(o, {Kind::SmoothUnion, {k}}, bounds_.Merged(o.bounds_).Expanded(k * 0.25f));
}

Shape Shape::Inflated(float by) const {
    if (empty()) return *this;
    Shape s = *this;
    s.ops_.push_back({Kind::Inflate, {by}});
    // A negative amount shrinks the shape, and the old box is kept because it still encloses the
    // result.
    s.bounds_ = bounds_.Expanded(std::max(by, 0.0f));
    return s;
}

// Turns the outline into a band with half the thickness on each side. A circle of radius 10 with
// thickness 2 becomes the band from 9 to 11, hence the box grows by half the thickness.
Shape Shape::Onion(float thickness) const {
    if (empty()) return *this;
    Shape s = *this;
    s.ops_.push_back({Kind::Onion, {thickness * 0.5f}});
    s.bounds_ = bounds_.Expanded(thickness * 0.5f);
    return s;
}

// Transforms move the sample point rather than the shape: the begin op changes it, the copied
// program runs in the shape's own coordinates, and End restores it and multiplies the distance by
// distanceScale. Guards inside the program therefore stay valid, since their boxes are in those
// same coordinates. Begin and End push no distance, so only the nesting level rises.
Shape Shape::Wrapped(Op begin, float distanceScale, Bounds bounds) const {
    if (empty()) return *this;
    Shape s;
    s.ops_.reserve(ops_.size() + 2);
    s.ops_.push_back(begin);
    s.Append(*this);
    s.ops_.push_back({Kind::End, {distanceScale}});
    s.bounds_ = bounds;
    s.stackDepth_ = stackDepth_;
    s.nesting_ = nesting_ + 1;
    if (s.nesting_ > kMaxNesting) throw std::length_error("art::Shape: transformed too deeply");
    return s;
}

Shape Shape::Translated(Vec2 offset) const {
    // The op holds the inverse move, while the bounds use the forward one. For a shape moved by 5,
    // a sample at x = 7 is looked up at x = 2.
    return Wrapped({Kind::BeginAffine, {1, 0, 0, 1, -offset.x, -offset.y}}, 1.0f,
                   MapBounds(bounds_, [&](Vec2 p) { return p + offset; }));
}

Shape Shape::Rotated(float degrees, Vec2 pivot) const {
    const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    // The sample point turns the other way: q = R(-a) (p - pivot) + pivot.
    const Vec2 t = pivot - Vec2{c * pivot.x + s * pivot.y, -s * pivot.x + c * pivot.y};
    return Wrapped(
        {Kind::BeginAffine, {c, s, -s, c, t.x, t.y}}, 1.0f,
        MapBounds(bounds_, [&](Vec2 p) { return (p - pivot).Rotated(degrees) + pivot; }));
}

Shape Shape::Scaled(float factor, Vec2 pivot) const {
    if (factor <= 0.0f) return {};
    const float inv = 1.0f / factor;
    const Vec2 t = pivot - pivot * inv;
    // Samples are divided by the factor, so distances come out too small by it and End multiplies
    // them back. For a unit circle at the origin scaled by 2, a sample at 4 is looked up at 2,
    // gives 1, and becomes 2, which is 4 minus the new radius 2.
    return Wrapped({Kind::BeginAffine, {inv, 0, 0, inv, t.x, t.y}}, factor,
                   MapBounds(bounds_, [&](Vec2 p) { return (p - pivot) * factor + pivot; }));
}

// Samples left of the axis are folded onto the right side, so the right half of the shape appears
// on both sides and whatever lies left of the axis is lost. With the axis at 10, a box from 12 to
// 15 gains a copy from 5 to 8.
Shape Shape::MirroredX(float axis) const {
    const Bounds mirrored{{2 * axis - bounds_.max.x, bounds_.min.y},
                          {2 * axis - bounds_.min.x, bounds_.max.y}};
    return Wrapped({Kind::BeginMirror, {axis}}, 1.0f, bounds_.Merged(mirrored));
}

// Samples are folded into one sector centred on the +y direction from the centre, so the source
// shape should be drawn there; parts outside that sector do not appear. The bounds are a square
// around the centre that reaches the farthest corner of the source box, which covers it at any
// angle.
Shape Shape::RepeatedAround(Vec2 centre, int count) const {
    if (count < 1) return {};
    float reach = 0.0f;
    for (Vec2 corner : {bounds_.min, Vec2{bounds_.max.x, bounds_.min.y}, bounds_.max,
                        Vec2{bounds_.min.x, bounds_.max.y}})
        reach = std::max(reach, Vec2::Distance(corner, centre));
    return Wrapped(
        {Kind::BeginRepeat, {centre.x, centre.y, 2.0f * kPi / static_cast<float>(count)}}, 1.0f,
        Bounds::Around(centre, {reach, reach}));
}

// Each primitive pushes a distance, binary combines pop one and overwrite the one below, and the
// other ops change the top value or the sample point q. The arrays have no range checks here; the
// limits are enforced where shapes are combined or wrapped.
float Shape::Distance(Vec2 p) const {
    if (ops_.empty()) return kFar;
    // Left uninitialised on purpose: this runs for every pixel.
    float stack[kMaxStack];
    float savedX[kMaxNesting], savedY[kMaxNesting];
    int top = 0;
    int nest = 0;
    Vec2 q = p;
    const std::size_t n = ops_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Op& op = ops_[i];
        const float* v = op.v;
        switch (op.kind) {
            case Kind::Circle:
                stack[top++] = (q - Vec2{v[0], v[1]}).Length() - v[2];
                break;
            case Kind::Ellipse: {
                // The nearest point on the rim by a few Newton steps on its angle.
                const Vec2 d{std::fabs(q.x - v[0]), std::fabs(q.y - v[1])};
                const float ax = v[2], ay = v[3];
                // Symmetry reduces the work to one quadrant. The start is tilted slightly off the
                // axis because a sample lying on that axis would otherwise give a = 0 and the
                // angle would never move.
                Vec2 cs = (ax * (d.x - ax) < ay * (d.y - ay)) ? Vec2{0.01f, 1.0f}.Normalized()
                                                              : Vec2{1.0f, 0.01f}.Normalized();
                for (int k = 0; k < 4; ++k) {
                    const Vec2 u{ax * cs.x, ay * cs.y}, w{-ax * cs.y, ay * cs.x};
                    const float a = (d - u).Dot(w);
                    const float c = (d - u).Dot(u) + w.Dot(w);
                    const float b = std::sqrt(std::max(c * c - a * a, 0.0f));
                    // Rotates cs by the angle whose sine is a / c and cosine b / c, which keeps it
                    // at unit length without trigonometric calls.
                    cs = Vec2{cs.x * b - cs.y * a, cs.y * b + cs.x * a} / c;
                }
                const float dist = (d - Vec2{ax * cs.x, ay * cs.y}).Length();
                const float inside = (d.x / ax) * (d.x / ax) + (d.y / ay) * (d.y / ay);
                stack[top++] = inside > 1.0f ? dist : -dist;
                break;
            }
            case Kind::RoundedBox: {
                const float r = v[4];
                // Measures from an inner box shrunk by the corner radius, which is subtracted
                // again at the end. For half-sizes 4 and 2 with radius 1, a sample at (6, 0) from
                // the centre gives qx = 3 and qy = -1, so the result is 3 + 0 - 1 = 2.
                const float qx = std::fabs(q.x - v[0]) - v[2] + r;
                const float qy = std::fabs(q.y - v[1]) - v[3] + r;
                const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
                stack[top++] = outside + std::min(std::max(qx, qy), 0.0f) - r;
                break;
            }
            case Kind::Capsule: {
                const Vec2 a{v[0], v[1]}, ba = Vec2{v[2], v[3]} - a;
                const float ra = v[4], rb = v[5];
                const float l2 = ba.Dot(ba), rr = ra - rb, a2 = l2 - rr * rr, il2 = 1.0f / l2;
                const Vec2 pa = q - a;
                const float y = pa.Dot(ba), z = y - l2;
                const Vec2 w = pa * l2 - ba * y;
                const float x2 = w.Dot(w), y2 = y * y * l2, z2 = z * z * l2;
                const float k = Sign(rr) * rr * rr * x2;
                float d;
                // Picks the cap at b, the cap at a, or the slanted side. With equal radii k is 0
                // and the tests reduce to z > 0, past b, and y < 0, before a. Comparing squared,
                // scaled values leaves a single square root for the chosen case.
                if (Sign(z) * a2 * z2 > k)
                    d = std::sqrt(x2 + z2) * il2 - rb;
                else if (Sign(y) * a2 * y2 < k)
                    d = std::sqrt(x2 + y2) * il2 - ra;
                else
                    d = (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
                stack[top++] = d;
                break;
            }
            case Kind::Polygon: {
                const Vec2* pts = vertices_.data() + op.first;
                // This n and the i below hide the outer ones, so walking the edges does not
                // disturb the position in the program.
                const int n = op.count;
                float best = (q - pts[0]).Dot(q - pts[0]);
                float sign = 1.0f;
                for (int i = 0, j = n - 1; i < n; j = i, ++i) {
                    const Vec2 e = pts[j] - pts[i];
                    const Vec2 w = q - pts[i];
                    const float t = eng::Clamp01(w.Dot(e) / e.Dot(e));
                    const Vec2 b = w - e * t;
                    best = std::min(best, b.Dot(b));
                    const bool c1 = q.y >= pts[i].y, c2 = q.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
                    // Flips the sign for each edge that a horizontal ray from the sample crosses,
                    // so an odd number means inside. Either winding order works, and regions
                    // covered twice by a self-crossing outline count as outside.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                stack[top++] = sign * std::sqrt(best);
                break;
            }
            case Kind::Blob: {
                const Vec2 d = q - Vec2{v[0], v[1]};
                const float rho = d.Length();
                const float n = v[3], amp = v[4], sharp = v[5];
                const float th = std::atan2(d.y, d.x) - v[6];
                // The floor keeps the division by base below finite in the valleys between lobes,
                // where the cosine term reaches zero.
                const float base = std::max(0.5f + 0.5f * std::cos(n * th), 1e-6f);
                const float bump = std::pow(base, sharp);
                const float r = v[2] + amp * bump;
                const float dr = amp * sharp * (bump / base) * (-0.5f * n * std::sin(n * th));
                const float slope = dr / std::max(r, 1e-4f);
                // The radial gap overstates the distance where the rim is steep, so it is divided
                // by the gradient length; the result is an approximation.
                stack[top++] = (rho - r) / std::sqrt(1.0f + slope * slope);
                break;
            }
            case Kind::Arc: {
                const Vec2 c{v[0], v[1]}, d = q - c;
                float th = std::fmod(std::atan2(d.y, d.x) - v[4], 2.0f * kPi);
                // fmod keeps the sign of its input, so negative angles are brought into one
                // positive turn. With a start of 350 degrees, a sample at 10 gives -340 and then
                // 20, which is inside a sweep of 30.
                if (th < 0.0f) th += 2.0f * kPi;
                if (th <= v[5]) {
                    stack[top++] = std::fabs(d.Length() - v[2]) - v[3];
                } else {
                    const Vec2 e0 = c + Vec2{std::cos(v[4]), std::sin(v[4])} * v[2];
                    const Vec2 e1 = c + Vec2{std::cos(v[4] + v[5]), std::sin(v[4] + v[5])} * v[2];
                    // Beyond the sweep the nearest part is one of the two ends, which are rounded
                    // by half the thickness.
                    stack[top++] = std::min((q - e0).Length(), (q - e1).Length()) - v[3];
                }
                break;
            }
            case Kind::HalfPlane:
                stack[top++] = (q - Vec2{v[0], v[1]}).Dot({v[2], v[3]});
                break;
            case Kind::Union:
                --top;
                stack[top - 1] = std::min(stack[top - 1], stack[top]);
                break;
            case Kind::Intersect:
                --top;
                stack[top - 1] = std::max(stack[top - 1], stack[top]);
                break;
            case Kind::Subtract:
                --top;
                stack[top - 1] = std::max(stack[top - 1], -stack[top]);
                break;
            case Kind::SmoothUnion: {
                --top;
                const float a = stack[top - 1], b = stack[top], k = v[0];
                // h falls from 1 where the distances are equal to 0 where they differ by k or
                // more; from there on this is a plain union.
                const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
                stack[top - 1] = std::min(a, b) - h * h * k * 0.25f;
                break;
            }
            case Kind::Inflate:
                stack[top - 1] -= v[0];
                break;
            case Kind::Onion:
                stack[top - 1] = std::fabs(stack[top - 1]) - v[0];
                break;
            case Kind::BeginAffine:
                savedX[nest] = q.x;
                savedY[nest++] = q.y;
                // Both coordinates are computed from the old q before it is assigned.
                q = {v[0] * q.x + v[1] * q.y + v[4], v[2] * q.x + v[3] * q.y + v[5]};
                break;
            case Kind::BeginMirror:
                savedX[nest] = q.x;
                savedY[nest++] = q.y;
                q.x = v[0] + std::fabs(q.x - v[0]);
                break;
            case Kind::BeginRepeat: {
                savedX[nest] = q.x;
                savedY[nest++] = q.y;
                const Vec2 c{v[0], v[1]}, d = q - c;
                const float sector = v[2];
                float th = std::atan2(d.y, d.x) - 0.5f * kPi;
                // Removes whole sectors, leaving an angle within half a sector of +y. With a count
                // of 4, a sample at 10 degrees is -80 from +y, rounds to -1 sectors, and is looked
                // up at 100 degrees.
                th -= sector * std::round(th / sector);
                th += 0.5f * kPi;
                q = c + Vec2{std::cos(th), std::sin(th)} * d.Length();
                break;
            }
            case Kind::End:
                --nest;
                q = {savedX[nest], savedY[nest]};
                stack[top - 1] *= v[0];
                break;
            case Kind::SkipIfFar: {
                // Outside its bounds, the operand's distance is at least the distance to them.
                const float dx = std::max(std::max(v[0] - q.x, q.x - v[2]), 0.0f);
                const float dy = std::max(std::max(v[1] - q.y, q.y - v[3]), 0.0f);
                const float far = std::sqrt(dx * dx + dy * dy);
                const float left = stack[top - 1];
                const Kind combine = static_cast<Kind>(static_cast<int>(v[4]));
                // Skips when the operand can't change the left value. With far = 5, a union skips
                // at left = 3, but a smooth union with k = 4 needs far to be at least 7 and runs.
                // A subtraction skips at left = -2 and runs at -8, where the cut may be the nearer
                // edge. Inside the box far is 0 and says nothing about the distance, so the
                // operand must run.
                const bool skip =
                    far > 0.0f && (combine == Kind::Subtract ? left >= -far : far >= left + v[5]);
                if (skip) i += static_cast<std::size_t>(op.count);
                break;
            }
        }
    }
    // Every combine has removed one of its two inputs, so the finished program leaves its single
    // result in the first slot.
    return stack[0];
}

}  // namespace art
