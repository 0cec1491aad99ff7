#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class LineRenderer;
class Transform;
}  // namespace eng

// One pooled bullet trail: a short line that flies from the muzzle towards the hit point at
// the shared trail speed and stays visible for its lifespan.
class BulletTrailsController : public eng::Behaviour {
  public:
    eng::Transform* bulletTransform = nullptr;
    eng::LineRenderer* bulletLineRend = nullptr;
    // Seconds of game time that a trail stays visible.
    float trailLifespan = 0.1f;

    // Starts a flight; a flight still under way is cut off and restarts from `startPos`.
    void FireBulletTrail(eng::Vec2 startPos, eng::Vec2 endPos);

  protected:
    void Awake() override;

  private:
    eng::Routine Flight(eng::Vec2 endPos);

    eng::RoutineHandle flight_{};
};
