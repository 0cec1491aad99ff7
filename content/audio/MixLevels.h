#pragma once

#include <string>
#include <vector>

namespace eng {
class AudioClip;
}

namespace content {

// The mix, written down: how loud each kind of sound sits, as measured from the synthesised
// clips at the volume their source plays them, before the master's headroom. Music and loops
// are measured over their whole length, effects over their loudest 50 ms. `sounds --levels`
// prints the table; a test holds every clip to its range.
class MixLevels {
  public:
    // Source volumes the scene plays these clips at.
    static constexpr float kAmbienceVolume = 1.0f;
    static constexpr float kAlarmVolume = 1.0f;
    static constexpr float kCameraMotorVolume = 0.35f;
    // The level music tracks are made at, dBFS RMS.
    static constexpr float kMusicRmsDb = -16.0f;

    enum class Span { Whole, Loudest50ms };
    struct Target {
        std::string clip;
        std::string kind;  // music, effect, hum, alarm, ...
        float volume;      // of the source that plays it
        Span span;
        float lowDb, highDb;
    };
    static std::vector<Target> Targets();

    // RMS level in dBFS of the clip played at `volume`.
    static float LevelDb(const eng::AudioClip& clip, Span span, float volume);
    // Share of the clip's energy above 2.5 kHz, in dB (a square-wave siren is harsh; a soft
    // tone has little up there).
    static float BrightnessDb(const eng::AudioClip& clip);
    // The alarm's brightness must stay under this.
    static constexpr float kAlarmBrightnessMaxDb = -25.0f;
};

}  // namespace content
