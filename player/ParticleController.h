#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

// A pooled particle player (blood splats, blood bursts, ash): moved where it is needed and
// played again.
class ParticleController : public eng::Behaviour {
  public:
    eng::ParticleSystem* particles = nullptr;
    eng::Transform* particlesTransform = nullptr;
    eng::Vec2 posDefault{};

    void MoveToPositionAndPlay(eng::Vec2 pos);
    void PlayParticles();
    void StopParticles();
    // Back to where it was made.
    void RevertParticles();

  protected:
    void Awake() override;
};
