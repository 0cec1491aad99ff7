#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace eng {

class AudioClip;
class AudioSource;

// Plays the audio model through OpenAL Soft: a buffer per clip (uploaded on first use) and a
// fixed pool of voices handed to sources and one-shots while they sound. When no device opens,
// Open says so in one log line and the game runs silently.
// The master: kHeadroomDb of headroom under full scale, and a limiter that looks at what every
// sounding voice is about to play (each clip's peak envelope) and pulls the master down before
// the sum could pass kCeilingDb; the device's own limiter stays on behind it. Mixer channels
// ramp to new levels over kRampSeconds.
class OpenAlOutput : public AudioOutput {
public:
    OpenAlOutput() = default;
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    bool Open();
    bool open() const { return context_ != nullptr; }
    void Sync(Scene& scene) override;

    static constexpr int kVoices = 96;
    static constexpr float kHeadroomDb = -3.0f;
    static constexpr float kRampSeconds = 0.04f;  // full gain to silence
    static constexpr float kCeilingDb = -1.0f;
    static constexpr float kReleaseSeconds = 0.25f;
    static constexpr float kLookAheadSeconds = 0.08f;
    // A mono voice reaches each stereo channel at about this gain (measured: 0.6 here).
    static constexpr float kPanGain = 0.71f;

private:
    unsigned BufferFor(const AudioClip& clip);
    int TakeVoice();
    void ReleaseVoice(int& voice);
    void RampGroups();
    float PeakAhead(const AudioClip& clip, float seconds, float pitch, bool loop);
    float LoudestAhead(Scene& scene);
    void Limit(Scene& scene);
    void SyncMain(AudioSource& source, float gain);
    void SyncOneShots(AudioSource& source, float gain);

    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned voices_[kVoices] = {};
    bool voiceBusy_[kVoices] = {};
    std::vector<unsigned> buffers_;  // by AudioClip::bufferSlot
    static constexpr std::size_t kBlock = 441;  // samples per envelope block
    std::vector<std::vector<float>> envelopes_;  // by AudioClip::bufferSlot
    float limiterGain_ = 1.0f;
    bool deferred_ = false;
    static constexpr int kGroups = 4;  // one gain per MixerGroup
    float groupGain_[kGroups] = {-1.0f, -1.0f, -1.0f, -1.0f};  // -1: not yet set
};

}  // namespace eng
