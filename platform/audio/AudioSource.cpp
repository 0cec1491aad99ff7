/*
 * Tracks playback positions and keeps one list, shared by all scenes, of the sources that may be
 * making sound. Starting a clip or a one-shot puts its source on the list; the per-frame pass
 * moves the listed sources of one scene forward and drops those that have fallen silent. Stopping
 * or disabling just clears state, and the source leaves the list on a later pass over its scene.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Registry.h"

namespace eng {

void AudioSource::Attached() {
    auto& all = Registry<AudioSource>::Of(scene());
    all.Add(this);
    // Room for every source, so that starting a sound during play never grows the list.
    sounding_.reserve(sounding_.size() + all.all().size());
}

AudioSource::~AudioSource() {
    Registry<AudioSource>::Of(scene()).Remove(this);
    if (listed_) sounding_.erase(std::find(sounding_.begin(), sounding_.end(), this));
}

void AudioSource::MarkSounding() {
    if (listed_) return;
    listed_ = true;
    sounding_.push_back(this);
}

bool AudioSource::silent() const {
    // Paused counts as not silent, so the source stays listed: UnPause does not put it back on the
    // list.
    if (playing_ || paused_) return false;
    for (const auto& shot : oneShots_)
        if (shot.clip) return false;
    return true;
}

// Compacts the list in place: `kept` is where the next survivor goes and cannot pass `i`. Sources
// of other scenes are carried over untouched, and a disabled source is not advanced but can still
// be dropped.
void AudioSource::AdvanceSounding(const Scene& scene, float realDelta) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sounding_.size(); ++i) {
        AudioSource* source = sounding_[i];
        if (&source->scene() == &scene) {
            if (source->isActiveAndEnabled()) source->Advance(realDelta);
            if (source->silent()) {
                source->listed_ = false;
                continue;
            }
        }
        sounding_[kept++] = source;
    }
    sounding_.resize(kept);
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // A disabled source falls silent, as the object it sits on is gone from the room.
    playing_ = false;
    paused_ = false;
    for (auto& shot : oneShots_) shot.clip = nullptr;
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    position_ = 0.0f;
    ++playSerial_;
    MarkSounding();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // Takes the first free slot, or else the one furthest into its sound. The slots advance by the
    // same step, so the greatest position marks the one started earliest.
    OneShot* slot = &oneShots_[0];
    for (auto& shot : oneShots_) {
        if (!shot.clip) {
            slot = &shot;
            break;
        }
        if (shot.position > slot->position) slot = &shot;
    }
    slot->clip = oneShot;
    slot->volume = volumeScale;
    slot->position = 0.0f;
    slot->serial = ++oneShotSerial_;
    MarkSounding();
}

void AudioSource::Advance(float realDelta) {
    if (paused_) return;
    const float step = realDelta * (pitch > 0.0f ? pitch : 0.0f);
    if (playing_ && clip) {
        position_ += step;
        const float length = clip->length();
        if (position_ >= length) {
            // Subtracting keeps the overshoot: at 1.9 s of a 2 s clip, a step of 0.3 gives 2.2 and
            // wraps to 0.2. A zero length is ruled out, as the wrapping would not end.
            if (loop && length > 0.0f) {
                while (position_ >= length) position_ -= length;
            } else {
                playing_ = false;
                position_ = 0.0f;
            }
        }
    }
    for (auto& shot : oneShots_) {
        if (!shot.clip) continue;
        shot.position += step;
        if (shot.position >= shot.clip->length()) shot.clip = nullptr;
    }
}

}  // namespace eng
