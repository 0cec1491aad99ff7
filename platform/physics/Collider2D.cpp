/*
 * Colliders join their scene's registry when attached and leave it in the destructor, which is how
 * scene queries find them. Both shapes work out their centre and extent from the object's
 * transform on each call, so a moved or scaled object is tested where it stands now. The ray and
 * point tests do not look at IsActive; the caller has to filter.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace eng {

void Collider2D::Attached() {
    Registry<Collider2D>::Of(scene()).Add(this);
}
Collider2D::~Collider2D() {
    Registry<Collider2D>::Of(scene()).Remove(this);
}

bool Collider2D::IsActive() const {
    return enabled && gameObject().activeInHierarchy();
}

int Collider2D::layer() const {
    return gameObject().layer();
}

bool BoxCollider2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const {
    // Slab test in the box's own space.
    const Transform& t = gameObject().transform();
    const float scale = t.lossyScale();
    // A box scaled to nothing is not hit by a ray.
    if (scale == 0.0f) return false;
    float c, s;
    // Turning the ray back by the box's rotation makes the sides axis-aligned. Rotation keeps
    // lengths, so the distances found still hold in world space.
    Vec2::CosSin(-t.rotation(), c, s);
    const Vec2 center = t.TransformPoint(offset);
    const Vec2 o = (origin - center).RotatedBy(c, s);
    const Vec2 d = direction.RotatedBy(c, s);
    const Vec2 half = size * (0.5f * std::fabs(scale));
    float tMin = 0.0f, tMax = maxDistance;
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y}, hs[2] = {half.x, half.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this pair of sides cannot be divided by its direction; it misses
        // unless it starts between them.
        if (std::fabs(ds[axis]) < 1e-12f) {
            if (os[axis] < -hs[axis] || os[axis] > hs[axis]) return false;
            continue;
        }
        // Entry and exit distances for this pair of sides: with half 1, origin -3 and direction 1
        // they are 2 and 4. The ray hits only if the ranges of both axes overlap.
        float t1 = (-hs[axis] - os[axis]) / ds[axis];
        float t2 = (hs[axis] - os[axis]) / ds[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

bool BoxCollider2D::OverlapPoint(Vec2 point) const {
    const Transform& t = gameObject().transform();
    const Vec2 p = (point - t.TransformPoint(offset)).Rotated(-t.rotation());
    const Vec2 half = size * (0.5f * std::fabs(t.lossyScale()));
    return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y;
}

bool CircleCollider2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance,
                               float& distance) const {
    const Transform& t = gameObject().transform();
    const Vec2 center = t.TransformPoint(offset);
    const float r = radius * std::fabs(t.lossyScale());
    const Vec2 m = origin - center;
    const float c = m.Dot(m) - r * r;
    // The origin is inside or on the circle.
    if (c <= 0.0f) {
        distance = 0.0f;
        return true;
    }
    // With a unit direction the crossings solve t*t + 2bt + c = 0. From outside, a positive b
    // means the ray points away from the centre.
    const float b = m.Dot(direction);
    if (b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    // The smaller root is the entry point: a circle of radius 1 centred 5 ahead gives b -5, c 24,
    // disc 1 and a hit at 4.
    const float hit = -b - std::sqrt(disc);
    if (hit > maxDistance) return false;
    distance = std::max(hit, 0.0f);
    return true;
}

bool CircleCollider2D::OverlapPoint(Vec2 point) const {
    const Transform& t = gameObject().transform();
    const float r = radius * std::fabs(t.lossyScale());
    const Vec2 d = point - t.TransformPoint(offset);
    return d.Dot(d) <= r * r;
}

}  // namespace eng
