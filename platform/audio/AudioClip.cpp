/*
 * Holds sound samples that are either given outright or made on demand by a generator. Both
 * constructors fix the count and length at once, so these can be read before any sample exists.
 * Asking for the samples runs the generator and caches the result until it is taken away, after
 * which the clip is ready to synthesise again.
 */
#include "platform/audio/AudioClip.h"

namespace eng {
namespace {

std::uint32_t g_lastClipSerial = 0;

}  // namespace

// The count is read from `samples` before the vector is moved from, because members are
// initialised in declaration order and `samples_` comes after `sampleCount_`.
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

void AudioClip::Synthesise(const Generator& generator, int sampleRate, int sampleCount,
                           int ringSamples, std::vector<float>& out) {
    out.reserve(static_cast<std::size_t>(sampleCount) + ringSamples);
    out.assign(static_cast<std::size_t>(sampleCount), 0.0f);
    if (generator) generator(out, sampleRate);
    // Cuts off whatever tail the generator left, so the size matches the clip's stated length.
    out.resize(static_cast<std::size_t>(sampleCount));
}

const std::vector<float>& AudioClip::samples() const {
    if (!synthesised_) {
        synthesised_ = true;
        Synthesise(generator_, sampleRate_, sampleCount_, ringSamples_, samples_);
    }
    return samples_;
}

std::function<void(std::vector<float>&)> AudioClip::Synthesiser() const {
    if (!generator_) return {};
    return [generator = generator_, rate = sampleRate_, count = sampleCount_, ring = ringSamples_](
               std::vector<float>& out) { Synthesise(generator, rate, count, ring, out); };
}

std::vector<float> AudioClip::TakeSamples() const {
    if (!generator_) return samples();
    samples();
    // Cleared after samples() has set it, so the next request runs the generator again instead of
    // returning the emptied vector.
    synthesised_ = false;
    std::vector<float> taken;
    taken.swap(samples_);
    return taken;
}

}  // namespace eng
