#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng {

// Every sound of the game by name. Content registers them once at start-up.
class AudioLibrary {
  public:
    // Registers a clip of `seconds` synthesised by `generator` on first use (which may let its
    // samples run `ringSeconds` longer while it works); returns it.
    static AudioClip& Register(std::string name, float seconds, AudioClip::Generator generator,
                               int sampleRate = 44100, float ringSeconds = 0.0f);
    static const AudioClip* Find(std::string_view name);
    // The named clip, or a short silence with a log line when it is missing.
    static const AudioClip& Get(std::string_view name);
    static const std::vector<std::unique_ptr<AudioClip>>& all() { return clips_; }

  private:
    static inline std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace eng
