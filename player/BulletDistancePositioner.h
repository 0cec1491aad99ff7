#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Transform;
}

// Puts the bullet catcher (a shootable strip that stops rays) on the right edge of the view at
// the start of every game, so that shots end where the screen ends, whatever its aspect.
class BulletDistancePositioner : public eng::Behaviour {
  public:
    eng::Transform* goTransform = nullptr;  // own
    eng::Vec2 posDefault{};                 // when waking

    void PositionBulletCatcher();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
