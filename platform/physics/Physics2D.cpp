/*
 * Finds the nearest hit by testing each collider in the scene's registry, shrinking the allowed
 * distance as closer hits turn up. A direction that normalises to zero gives an empty hit.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"

namespace eng {

GameObject* RaycastHit2D::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

RaycastHit2D Physics2D::Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                std::uint32_t layerMask) {
    RaycastHit2D best;
    const Vec2 dir = direction.Normalized();
    if (dir.x == 0.0f && dir.y == 0.0f) return best;
    float bestDistance = distance;
    for (Collider2D* collider : Registry<Collider2D>::Of(scene).all()) {
        if (!(layerMask & PhysicsLayers::Mask(collider->layer())) || !collider->IsActive())
            continue;
        float d;
        // The strict comparison keeps the earlier registered collider on a tie, while a first hit
        // exactly at the limit still counts.
        if (collider->Raycast(origin, dir, bestDistance, d) && (!best || d < bestDistance)) {
            best.collider = collider;
            best.distance = d;
            bestDistance = d;
        }
    }
    if (best) best.point = origin + dir * best.distance;
    return best;
}

}  // namespace eng
