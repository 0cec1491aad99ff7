#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// The character's got-hit and death sounds, each played with a little random pitch and volume.
class PlayerAudioController : public eng::Behaviour {
  public:
    // Scene references.
    eng::AudioSource* playerSource = nullptr;
    const eng::AudioClip* playerHitClip = nullptr;
    const eng::AudioClip* playerDeadClip = nullptr;

    // Ranges around the source's pitch and volume, taken when waking.
    float minPitch = 0.9f;
    float maxPitch = 1.05f;
    float minVol = 0.85f;
    float maxVol = 1.0f;

    void PlayGotHitSound();
    void PlayDeadSound();

  protected:
    void Awake() override;

  private:
    void PlaySound(const eng::AudioClip* clip);
};
