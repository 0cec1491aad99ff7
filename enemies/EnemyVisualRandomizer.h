#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {
class SpriteRenderer;
class Transform;
}  // namespace eng

// Gives each life of a pooled enemy its own look: one of the shared enemy colours on its
// secondary parts and a random size. The size varies around the scale the enemy was made with
// (the depth of its spawn lane), so creatures further back stay smaller.
class EnemyVisualRandomizer : public eng::Behaviour {
  public:
    std::vector<eng::SpriteRenderer*> secondaryColourSprites;
    eng::Transform* enemyTransform = nullptr;
    float minScale = 0.85f;
    float maxScale = 1.1f;

    void RandomizeAppearance();

  protected:
    void Awake() override;

  private:
    float depthScale_ = 1.0f;
};
