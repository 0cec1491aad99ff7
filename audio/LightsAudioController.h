#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace eng {
class AudioSource;
}

// The sounds of a hanging lamp, played by its swing clip's events: a flicker as it jolts,
// and its hum paused while the light is out.
class LightsAudioController : public eng::Behaviour, public eng::AnimationEventReceiver {
  public:
    // Scene references.
    eng::AudioSource* lightFlickerSource = nullptr;
    eng::AudioSource* lightHumSource = nullptr;

    void PlayFlickerSound();
    void PauseHumSounds();
    void UnPauseHumSounds();

    void OnAnimationEvent(const eng::AnimationEvent& event) override;
};
