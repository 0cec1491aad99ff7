#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"

namespace eng {

class AudioClip;

// A player of one clip at a time, plus a few overlapping one-shots, routed to a mixer group.
// This is the model: the audio system advances it every frame (in real time, so sounds go on
// at any time scale until paused) and a backend, when there is one, makes it audible.
class AudioSource : public Behaviour {
  public:
    static constexpr int kMaxOneShots = 6;

    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    MixerGroup output = MixerGroup::SoundFx;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays; the oldest one-shot makes room when all are busy.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    float time() const { return position_; }

    struct OneShot {
        const AudioClip* clip = nullptr;
        float volume = 0.0f;
        float position = 0.0f;
        std::uint32_t serial = 0;  // changes each time the slot starts a sound
    };
    const std::array<OneShot, kMaxOneShots>& oneShots() const { return oneShots_; }
    // Changes each time Play restarts the main clip, so a backend can restart its voice.
    std::uint32_t playSerial() const { return playSerial_; }

    // Called once per frame by the audio system: advances the sources that are sounding
    // (their clip or a one-shot playing, or paused); silent ones cost nothing.
    static void AdvanceSounding(const Scene& scene, float realDelta);

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void Attached() override;
    void Advance(float realDelta);
    void MarkSounding();
    bool silent() const;

    // The sources that may be sounding (of every scene), each once; reserved for every source
    // there is.
    static inline std::vector<AudioSource*> sounding_;
    bool listed_ = false;  // in sounding_
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0.0f;
    std::uint32_t playSerial_ = 0;
    std::uint32_t oneShotSerial_ = 0;
    std::array<OneShot, kMaxOneShots> oneShots_{};
};

}  // namespace eng
