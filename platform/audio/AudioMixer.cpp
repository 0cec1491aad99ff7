/*
 * Stores volumes in decibels in one shared array indexed by group, and turns them into linear gain
 * by multiplying up the chain of parents to the master.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

namespace eng {
namespace {

int GroupOf(std::string_view name) {
    if (name == "musicVol") return static_cast<int>(MixerGroup::Music);
    if (name == "soundFxVol") return static_cast<int>(MixerGroup::SoundFx);
    if (name == "gameplaySoundsVol") return static_cast<int>(MixerGroup::GameplaySounds);
    return -1;
}

}  // namespace

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int g = GroupOf(name);
    if (g < 0) return false;
    db_[g] = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) {
    const int g = GroupOf(name);
    if (g < 0) return false;
    decibels = db_[g];
    return true;
}

float AudioMixer::VolumeDb(MixerGroup group) {
    return db_[static_cast<int>(group)];
}

MixerGroup AudioMixer::Parent(MixerGroup group) {
    switch (group) {
        case MixerGroup::GameplaySounds:
            return MixerGroup::SoundFx;
        case MixerGroup::Music:
        case MixerGroup::SoundFx:
        case MixerGroup::Master:
            break;
    }
    return MixerGroup::Master;
}

float AudioMixer::Gain(MixerGroup group) {
    const float db = VolumeDb(group);
    // Treated as exact silence: the formula below would still give 0.0001 at -80 dB.
    if (db <= kSilentDb) return 0.0f;
    const float own = std::pow(10.0f, db / 20.0f);
    // The recursion ends at the master, which is its own parent. With gameplay sounds and sound
    // effects at -20 dB each and the master at 0, gameplay sounds come out at 0.1 * 0.1 = 0.01.
    return group == MixerGroup::Master ? own : own * Gain(Parent(group));
}

void AudioMixer::Reset() {
    for (float& db : db_) db = 0.0f;
}

}  // namespace eng
