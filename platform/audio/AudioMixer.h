#pragma once

#include <string_view>

namespace eng {

// The mixer's channels. Each exposes its volume in dB under a parameter name:
// "musicVol", "soundFxVol", "gameplaySoundsVol". 0 dB is full volume, -80 dB is silence.
enum class MixerGroup { Master, Music, SoundFx, GameplaySounds };

class AudioMixer {
public:
    // False when no group exposes that name.
    static bool SetFloat(std::string_view name, float decibels);
    static bool GetFloat(std::string_view name, float& decibels);
    static float VolumeDb(MixerGroup group);
    // Linear gain of a group (1 at 0 dB).
    static float Gain(MixerGroup group);
    static void Reset();

    static constexpr float kSilentDb = -80.0f;

private:
    static inline float db_[4] = {0, 0, 0, 0};
};

}  // namespace eng
