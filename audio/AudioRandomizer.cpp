/*
 * On waking, draws a volume from 90 to 100% of the source's own and a pitch from 90 to 110%: a
 * volume of 0.5 becomes 0.45 to 0.5.
 */
#include "audio/AudioRandomizer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

void AudioRandomizer::Awake() {
    source = gameObject().GetComponent<eng::AudioSource>();
    if (!source) return;
    volDef = source->volume;
    minVol = 0.9f * volDef;
    pitchDef = source->pitch;
    minPitch = 0.9f * pitchDef;
    maxPitch = 1.1f * pitchDef;
    source->volume = eng::Random::Range(minVol, volDef);
    source->pitch = eng::Random::Range(minPitch, maxPitch);
}
