#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

// A 2D collider on its object's physics layer. Shapes follow the object's world position,
// rotation and scale.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool enabled = true;
    Vec2 offset{};

    // Takes part in queries: enabled, on an object active in the hierarchy.
    bool IsActive() const;
    int layer() const;

    // Distance along the ray (direction normalised) to the first crossing of the shape, if it
    // is hit within maxDistance; a ray starting inside hits at distance 0.
    virtual bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const = 0;
    virtual bool OverlapPoint(Vec2 point) const = 0;

  private:
    void Attached() override;
};

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1.0f, 1.0f};

    bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const override;
    bool OverlapPoint(Vec2 point) const override;
};

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const override;
    bool OverlapPoint(Vec2 point) const override;
};

}  // namespace eng
