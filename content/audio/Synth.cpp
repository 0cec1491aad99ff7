#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

void LowPass::SetCutoff(float cutoff, int sampleRate) {
    const float x = std::exp(-2.0f * kPi * cutoff / static_cast<float>(sampleRate));
    a_ = 1.0f - x;
}

float Oscillate(Wave wave, float phase) {
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * kPi * p);
        case Wave::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * p - 1.0f;
        case Wave::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    }
    return 0.0f;
}

float Envelope(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / (decay > 1e-4f ? decay : 1e-4f));
}

void AddSweep(std::vector<float>& out, int rate, float start, float length, float f0, float f1,
              Wave wave, float gain, float attack, float decay) {
    const int first = static_cast<int>(start * rate);
    const int count = static_cast<int>(length * rate);
    float phase = 0.0f;
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        if (first + i < 0) continue;
        const float t = static_cast<float>(i) / rate;
        const float f = f0 * std::pow(f1 / f0, t / length);
        phase += f / rate;
        out[first + i] += gain * Envelope(t, attack, decay) * Oscillate(wave, phase);
    }
}

void AddNoise(std::vector<float>& out, int rate, float start, float length, float cutoff,
              float gain, float attack, float decay, std::uint32_t seed) {
    Noise noise(seed);
    LowPass filter(cutoff, rate);
    const int first = static_cast<int>(start * rate);
    const int count = static_cast<int>(length * rate);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        if (first + i < 0) continue;
        const float t = static_cast<float>(i) / rate;
        out[first + i] += gain * Envelope(t, attack, decay) * filter.Process(noise.Next());
    }
}

void Normalise(std::vector<float>& out, float peak) {
    float max = 0.0f;
    for (float& s : out) {
        s = std::tanh(s);
        max = std::max(max, std::fabs(s));
    }
    if (max <= 0.0f) return;
    const float k = peak / max;
    for (float& s : out) s *= k;
}

void LoopFade(std::vector<float>& out, int rate, float seconds) {
    const int n = std::min(static_cast<int>(seconds * rate), static_cast<int>(out.size()) / 2);
    for (int i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / n;
        out[i] *= k;
        out[out.size() - 1 - i] *= k;
    }
}

}  // namespace synth
