#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class AudioSource;
}

// The shot sound of one weapon: each shot with a little random pitch and volume, the flame as
// a loop, and the spent casing that follows a bullet.
class GunfireAudio : public eng::Behaviour {
  public:
    // Scene references; the casing source may be absent (the flamethrower has none).
    eng::AudioSource* gunfireSource = nullptr;
    eng::AudioSource* emptyShellsSource = nullptr;

    float pitchMin = 0.975f;
    float pitchMax = 1.025f;
    // Around the source's volume, taken when waking.
    float volMin = 0.95f;
    float volMax = 1.05f;

    void PlayClipWithRandomAdjusters();
    void PlayLoopedClip();
    void StopAudio();

  protected:
    void Awake() override;
};
