#pragma once

#include "platform/core/Math.h"

namespace eng {

class GameObject;

// Implemented by components on a particle system's object that want to hear of each particle
// that touches a collider on the collision module's layers (the flamethrower's flames).
class ParticleCollisionReceiver {
  public:
    virtual ~ParticleCollisionReceiver() = default;
    virtual void OnParticleCollision(GameObject& other, Vec2 point) = 0;
};

}  // namespace eng
