#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace eng {
class AudioSource;
}

// The sound of a drop falling into a puddle, played by the drip clip's event.
class DripAudioTrigger : public eng::Behaviour, public eng::AnimationEventReceiver {
  public:
    eng::AudioSource* source = nullptr;  // own, taken when waking

    void PlayDripSound();

    void OnAnimationEvent(const eng::AnimationEvent& event) override;

  protected:
    void Awake() override;
};
