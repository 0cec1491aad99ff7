#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace eng {
class Animator;
}

// Drives the character's animation from the hub (aim, weapon pose, recoil, reload, throw, hit,
// death) and turns the animation's marked frames into the invincibility flag and into the
// reload-finished, grenade-blast and blast-ended events.
//
// The character's controller is layered: each layer is an animator on the character's own
// object (aim, actions, hurt), so that a hit never cuts a reload or a throw short. A parameter
// is set on every layer that has it.
class PlayerAnimsManager : public eng::Behaviour, public eng::AnimationEventReceiver {
  public:
    static inline PlayerAnimsManager* _playerAnims = nullptr;

    std::vector<eng::Animator*> playerAnims;  // the own animators, found when waking
    std::string aimSliderString = "aimValue";
    std::string tempInvincibleString = "tempInvincible";
    std::string throwGrenadeString = "throwGrenade";
    std::string reloadSpeedString = "reloadSpeed";
    float reloadSpeedDefault = 1.0f;

    // Hub handlers.
    void IncreaseReloadSpeed();
    void ActivateAnims();
    void DisableAnims();
    void SetAimValue(float value);
    void SetAnimTrigger(std::string_view triggerName);
    void SetAnimBool(std::string_view boolName, bool boolState);
    void DamageThePlayer(int health, std::string_view triggerName);
    void ThrowGrenade();

    // Animation events.
    void StartTempInvincibility();
    void RemoveInvincibility();
    void FinishedReloading();
    void GrenadeBlastImpact();
    void GrenadeBlastEnd();
    void OnAnimationEvent(const eng::AnimationEvent& event) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void SetFloat(std::string_view name, float value);
    void SetAnimatorsEnabled(bool enabled);
};
