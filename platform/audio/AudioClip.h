#pragma once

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
    AudioClip(std::string name, int sampleRate, int sampleCount, Generator generator);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int sampleCount() const { return sampleCount_; }
    float length() const { return static_cast<float>(sampleCount_) / sampleRate_; }
    const std::vector<float>& samples() const;

    // Backend slot (a buffer index); -1 until a backend uploads the clip.
    int bufferSlot = -1;

private:
    std::string name_;
    int sampleRate_;
    int sampleCount_;
    Generator generator_;
    mutable std::vector<float> samples_;
    mutable bool synthesised_ = false;
};

}  // namespace eng
