#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/Math.h"

namespace eng {

class Collider2D;
class GameObject;
class Scene;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
};

class Physics2D {
  public:
    // The first active collider of the scene on a layer of `layerMask` along the ray, or an
    // empty hit.
    static RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                std::uint32_t layerMask = 0xffffffffu);
};

}  // namespace eng
