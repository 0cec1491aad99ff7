#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace eng {
class Animator;
class Light2D;
class ParticleSystem;
}  // namespace eng

// The muzzle flash of a ray weapon, or the glow of the flamethrower's flame: an animation
// (flash, fade in, fade out) with its light, and the muzzle particles.
class GunNozzleFlair : public eng::Behaviour {
  public:
    // Scene values.
    eng::Animator* nozzleAnims = nullptr;
    eng::Light2D* nozzleLight = nullptr;
    eng::ParticleSystem* nozzleVfxPs = nullptr;  // may be absent
    bool isFlamethrower = false;

    std::string nozzleTriggerString = "playFlair";
    std::string nozzleFadeInBoolString = "fadeInFlair";
    std::string instantEndTriggerString = "instantEnd";
    bool triggeredFlames = false;
    // The flamethrower was put away with its glow on: the animation stops when the fade ends.
    bool endFlames = false;

    void PlayNozzleFlair(bool isFlames);
    void StopFlameFlair();
    void SetNozzleActiveState(bool state);
    void ResetAnimTriggers();
    void DisableFlamethrowerAnims();
    void Reset();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetAnimationOn(bool on);
    void SetLightOn(bool on);
};
