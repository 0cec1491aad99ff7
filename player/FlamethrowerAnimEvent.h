#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Component.h"

class GunNozzleFlair;

// Sits with the flamethrower's glow animation and passes the end of its fade-out on to the
// flair, which switches the animation off if the weapon was put away.
class FlamethrowerAnimEvent : public eng::Component, public eng::AnimationEventReceiver {
  public:
    GunNozzleFlair* flameThrowerParent = nullptr;  // scene

    void DisableFlamethrowerAnims();
    void OnAnimationEvent(const eng::AnimationEvent& event) override;
};
