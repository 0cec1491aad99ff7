#include "platform/audio/AudioClip.h"

namespace eng {
namespace {

std::uint32_t g_lastClipSerial = 0;

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : serial_(++g_lastClipSerial),
      name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      sampleCount_(static_cast<int>(samples.size())),
      length_(static_cast<float>(sampleCount_) / sampleRate_),
      samples_(std::move(samples)),
      synthesised_(true) {}

AudioClip::AudioClip(std::string name, int sampleRate, int sampleCount, Generator generator,
                     int ringSamples)
    : serial_(++g_lastClipSerial),
      name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      sampleCount_(sampleCount > 0 ? sampleCount : 0),
      length_(static_cast<float>(sampleCount_) / sampleRate_),
      ringSamples_(ringSamples > 0 ? ringSamples : 0),
      generator_(std::move(generator)) {}

const std::vector<float>& AudioClip::samples() const {
    if (!synthesised_) {
        synthesised_ = true;
        samples_.reserve(static_cast<std::size_t>(sampleCount_) + ringSamples_);
        samples_.assign(static_cast<std::size_t>(sampleCount_), 0.0f);
        if (generator_) generator_(samples_, sampleRate_);
        samples_.resize(static_cast<std::size_t>(sampleCount_));
    }
    return samples_;
}

void AudioClip::ReleaseSamples() const {
    if (!generator_) return;
    std::vector<float>().swap(samples_);
    synthesised_ = false;
}

}  // namespace eng
