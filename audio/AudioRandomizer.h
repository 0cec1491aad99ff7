#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class AudioSource;
}

// Gives its object's audio source, once when waking, a volume a little under its own and a
// pitch within a tenth of its own, so that copies of one sound differ.
class AudioRandomizer : public eng::Behaviour {
  public:
    eng::AudioSource* source = nullptr;  // own
    float volDef = 0.0f;
    float minVol = 0.0f;
    float minPitch = 0.0f;
    float pitchDef = 0.0f;
    float maxPitch = 0.0f;

  protected:
    void Awake() override;
};
