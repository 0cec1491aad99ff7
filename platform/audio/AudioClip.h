#pragma once

#include <string>
#include <vector>

namespace eng {

// A sound as mono float samples (-1..1) at a sample rate; the game synthesises its clips.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    float length() const { return static_cast<float>(samples_.size()) / sampleRate_; }

    // Backend slot (a buffer index); -1 until a backend uploads the clip.
    int bufferSlot = -1;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace eng
