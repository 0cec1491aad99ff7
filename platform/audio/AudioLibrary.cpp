/*
 * Keeps the clips in one shared list, searched from front to back by name; registering a known
 * name overwrites that clip where it stands.
 */
#include "platform/audio/AudioLibrary.h"

#include "platform/core/Log.h"

namespace eng {

AudioClip& AudioLibrary::Register(std::string name, float seconds, AudioClip::Generator generator,
                                  int sampleRate, float ringSeconds) {
    const int count = static_cast<int>(seconds * static_cast<float>(sampleRate));
    const int ring = static_cast<int>(ringSeconds * static_cast<float>(sampleRate));
    for (auto& clip : clips_)
        if (clip->name() == name) {
            // In place: behaviours may already hold the clip.
            *clip = AudioClip(std::move(name), sampleRate, count, std::move(generator), ring);
            return *clip;
        }
    // The list owns its clips through pointers, so when it grows the clips themselves stay put and
    // references handed out earlier remain valid.
    clips_.push_back(std::make_unique<AudioClip>(std::move(name), sampleRate, count,
                                                 std::move(generator), ring));
    return *clips_.back();
}

const AudioClip* AudioLibrary::Find(std::string_view name) {
    for (auto& clip : clips_)
        if (clip->name() == name) return clip.get();
    return nullptr;
}

const AudioClip& AudioLibrary::Get(std::string_view name) {
    if (const AudioClip* clip = Find(name)) return *clip;
    Log::Warning("sound '%.*s' is missing; playing silence", static_cast<int>(name.size()),
                 name.data());
    // A null generator leaves 2205 zero samples (0.05 s at 44100 Hz). As the name is now
    // registered, later lookups find this clip and log nothing.
    return Register(std::string(name), 0.05f, nullptr);
}

}  // namespace eng
