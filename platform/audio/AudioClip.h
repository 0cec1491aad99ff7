#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// A sound as mono float samples (-1..1) at a sample rate. The game synthesises its clips; a
// clip made with a generator is synthesised the first time its samples are asked for (the
// headless backend only needs its length, so tests never synthesise).
class AudioClip {
  public:
    using Generator = std::function<void(std::vector<float>& samples, int sampleRate)>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // The generator may let the samples run `ringSamples` past the end while it works (notes
    // that ring on, to be folded back); room for them is made at once, so that the samples are
    // allocated once, not grown.
    AudioClip(std::string name, int sampleRate, int sampleCount, Generator generator,
              int ringSamples = 0);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int sampleCount() const { return sampleCount_; }
    float length() const { return length_; }  // in seconds
    const std::vector<float>& samples() const;
    // What makes the samples as samples() would, from copies of the generator and the sizes:
    // another thread may run it, whatever becomes of the clip meanwhile. Empty for a clip
    // given its samples.
    std::function<void(std::vector<float>&)> Synthesiser() const;
    // The samples, for a backend that keeps its own copy: a synthesised clip's are moved out
    // (made again if asked for), a clip given its samples keeps them and hands a copy.
    std::vector<float> TakeSamples() const;

    // Different for every clip ever made, and new when a clip is made again in place (the
    // library re-registering a name), so a backend can tell the samples it uploaded are stale.
    std::uint32_t serial() const { return serial_; }

  private:
    static void Synthesise(const Generator& generator, int sampleRate, int sampleCount,
                           int ringSamples, std::vector<float>& out);

    std::uint32_t serial_;
    std::string name_;
    int sampleRate_;
    int sampleCount_;
    float length_;  // worked out once: sources ask for it every frame
    int ringSamples_ = 0;
    Generator generator_;
    mutable std::vector<float> samples_;
    mutable bool synthesised_ = false;
};

}  // namespace eng
