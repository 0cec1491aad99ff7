#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// The sounds of the grenade throw, called at marked frames of the throw animation.
class GrenadeAudio : public eng::Behaviour, public eng::AnimationEventReceiver {
  public:
    // Scene references.
    eng::AudioSource* grenadeSource = nullptr;
    const eng::AudioClip* grenadeBeep = nullptr;
    const eng::AudioClip* grenadeCharge = nullptr;
    const eng::AudioClip* grenadeExplode = nullptr;

    void PlayBeepingSound();
    void PlayChargeSound();
    void PlayExplosionSound();
    void OnAnimationEvent(const eng::AnimationEvent& event) override;

  private:
    void Play(const eng::AudioClip* clip);
};
