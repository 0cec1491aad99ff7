#pragma once

#include <vector>

#include "platform/audio/AudioSystem.h"

namespace eng {

class AudioClip;
class AudioSource;

// Plays the audio model through OpenAL Soft: a buffer per clip (uploaded on first use) and a
// fixed pool of voices handed to sources and one-shots while they sound. When no device opens,
// Open says so in one log line and the game runs silently.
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

private:
    unsigned BufferFor(const AudioClip& clip);
    int TakeVoice();
    void ReleaseVoice(int& voice);
    void SyncMain(AudioSource& source, float gain);
    void SyncOneShots(AudioSource& source, float gain);

    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned voices_[kVoices] = {};
    bool voiceBusy_[kVoices] = {};
    std::vector<unsigned> buffers_;  // by AudioClip::bufferSlot
};

}  // namespace eng
