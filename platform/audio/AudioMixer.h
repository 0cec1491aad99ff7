#pragma once

#include <string_view>

namespace eng {

// The mixer's channels. Each exposes its volume in dB under a parameter name:
// "musicVol", "soundFxVol", "gameplaySoundsVol". 0 dB is full volume, -80 dB is silence.
// The groups nest: music and sound effects under the master, gameplay sounds under the sound
// effects, so silencing a group silences everything under it.
enum class MixerGroup { Master, Music, SoundFx, GameplaySounds };

class AudioMixer {
  public:
    // False when no group exposes that name.
    static bool SetFloat(std::string_view name, float decibels);
    static bool GetFloat(std::string_view name, float& decibels);
    static float VolumeDb(MixerGroup group);
    // The group a group sits under (the master sits under none and answers itself).
    static MixerGroup Parent(MixerGroup group);
    // Linear gain of a group as heard: its own times that of every group above it (1 at 0 dB).
    static float Gain(MixerGroup group);
    static void Reset();

    static constexpr float kSilentDb = -80.0f;

  private:
    static inline float db_[4] = {0, 0, 0, 0};
};

}  // namespace eng
