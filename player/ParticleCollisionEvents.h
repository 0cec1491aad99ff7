#pragma once

#include "platform/core/Behaviour.h"
#include "platform/fx/ParticleCollisionReceiver.h"

class Weapon;

// Sits on the flamethrower's flames: every flame particle that touches an enemy deals the
// flamethrower's damage as a flame hit.
class ParticleCollisionEvents : public eng::Behaviour, public eng::ParticleCollisionReceiver {
  public:
    Weapon* flameThrowerWeapon = nullptr;  // found among the parents when waking

    void OnParticleCollision(eng::GameObject& other, eng::Vec2 point) override;

  protected:
    void Awake() override;
};
