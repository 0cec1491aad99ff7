#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace eng {

class AudioClip;

// Plays the audio model through OpenAL Soft: a buffer per clip (uploaded on first use) and a
// fixed pool of voices handed to sources and one-shots while they sound. What it keeps about
// clips and sources is its own, so two outputs (one after the other, or a test's beside the
// game's) never read each other's buffers or voices. When no device opens, Open says so in one
// log line and the game runs silently. A long clip (the music) that must be synthesised is
// made on a thread of its own, so that no frame waits for it: its voice starts, at the place
// its source has reached, a few frames later. Without threads it is made at once.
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
    // Clips at least this long (the music) are let go once no voice has held them for
    // kIdleSeconds, and uploaded again when they are played again: only the one or two tracks
    // playing stay in OpenAL's memory.
    static constexpr float kReleasableSeconds = 4.0f;
    static constexpr float kIdleSeconds = 2.0f;
    // Buffers this output holds now.
    std::size_t bufferCount() const { return buffers_.size(); }

  private:
    // A clip's samples as OpenAL takes them, 16-bit, written over the front of the floats they
    // were made from (no second buffer beside them), with their envelope (see Buffer).
    struct Pcm {
        std::uint32_t serial = 0;  // the clip's when they were made
        std::vector<float> storage;
        std::size_t count = 0;
        std::vector<float> envelope;
        std::atomic<bool> done{false};  // made (by another thread)
    };
    // This output's buffer of a clip, as uploaded when the clip had this serial.
    struct Buffer {
        std::uint32_t serial = 0;
        unsigned buffer = 0;
        std::vector<float> envelope;  // the clip's peak in each kBlock samples
        bool releasable = false;      // long enough to be let go when idle
        double heldAt = 0.0;          // when a voice last held it (this output's clock)
        std::shared_ptr<Pcm> coming;  // being made on another thread
    };
    struct Maker {
        std::thread thread;
        std::shared_ptr<const Pcm> pcm;
    };
    // The voices this output gives one source, and the serials they have started.
    struct Voices {
        const AudioSource* source = nullptr;
        int main = -1;
        std::uint32_t serial = 0;
        std::array<int, AudioSource::kMaxOneShots> shots{-1, -1, -1, -1, -1, -1};
        std::array<std::uint32_t, AudioSource::kMaxOneShots> shotSerials{};
    };

    // The clip's buffer; nothing while a long clip is still being made (it is begun then).
    std::optional<unsigned> BufferFor(const AudioClip& clip);
    // Starts making a long clip's samples on a thread; false when it cannot be (no thread, or
    // samples given rather than synthesised).
    bool BeginMaking(const AudioClip& clip, Buffer& known);
    // Gives OpenAL the samples and lets them go.
    unsigned Upload(const AudioClip& clip, Buffer& known, Pcm& pcm);
    static void Pack(std::vector<float> samples, Pcm& pcm);
    // Joins the makers that are done (all of them, waiting, when `all`).
    void JoinMakers(bool all);
    // Marks the clip's buffer as held by a voice now.
    void Hold(const AudioClip& clip);
    // Lets go of the long clips' buffers that no voice has held for kIdleSeconds.
    void ReleaseIdleBuffers();
    int TakeVoice();
    void ReleaseVoice(int& voice);
    // Lines the voices up with the scene's sources again when they have changed (a new scene,
    // a source made or gone); voices of sources that are gone fall silent.
    void Match(const std::vector<AudioSource*>& sources);
    void RampGroups();
    float PeakAhead(const AudioClip& clip, float seconds, float pitch, bool loop);
    float LoudestAhead(const std::vector<AudioSource*>& sources);
    void Limit(const std::vector<AudioSource*>& sources);
    void SyncMain(const AudioSource& source, Voices& voices, float gain);
    void SyncOneShots(const AudioSource& source, Voices& voices, float gain);

    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned voices_[kVoices] = {};
    bool voiceBusy_[kVoices] = {};
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<unsigned> staleBuffers_;  // of clips made again; deleted with the output
    std::vector<Maker> makers_;
    std::vector<Voices> sources_;                            // in the order of the scene's sources
    const std::vector<AudioSource*>* sourceList_ = nullptr;  // the scene's list they follow
    static constexpr std::size_t kBlock = 441;               // samples per envelope block
    float limiterGain_ = 1.0f;
    double clock_ = 0.0;  // seconds of real time this output has synced
    double nextIdleCheck_ = 0.0;
    bool deferred_ = false;
    static constexpr int kGroups = 4;                          // one gain per MixerGroup
    float groupGain_[kGroups] = {-1.0f, -1.0f, -1.0f, -1.0f};  // -1: not yet set
};

}  // namespace eng
