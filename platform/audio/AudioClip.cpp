#include "platform/audio/AudioClip.h"

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      samples_(std::move(samples)) {}

}  // namespace eng
