/*
 * Generates sound by adding samples into float buffers that the caller has already sized; of these
 * functions, FoldTail alone changes a buffer's length. One-shot sounds run an oscillator or
 * filtered noise through an envelope, while the loop functions arrange their state so that the
 * last sample leads into the first. Normalise and Level rework the whole buffer, so they belong
 * after the sounds are mixed.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// A higher cutoff brings a_ nearer 1, which lets the output follow the input faster: 2200 Hz at a
// rate of 44100 gives about 0.27. The filter's memory y_ is kept, so the cutoff can change in
// mid-sound.
void LowPass::SetCutoff(float cutoff, int sampleRate) {
    const float x = std::exp(-2.0f * kPi * cutoff / static_cast<float>(sampleRate));
    a_ = 1.0f - x;
}

float Oscillate(Wave wave, float phase) {
    // Taking away the floor wraps negative phases into 0..1 as well: -0.25 becomes 0.75.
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

// An attack of 0 starts at full level, as the division by it is then not reached. The lower bound
// on decay keeps the last line from dividing by zero.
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
        // Equal times give equal pitch ratios: a sweep from 120 to 40 Hz is near 69 Hz halfway,
        // not 80. Both frequencies must be above zero.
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
    // A silent or empty buffer has no peak to scale by and is left as it is.
    if (max <= 0.0f) return;
    const float k = peak / max;
    for (float& s : out) s *= k;
}

void Level(std::vector<float>& out, float rmsDb, float ceiling) {
    double energy = 0.0;
    for (float v : out) energy += static_cast<double>(v) * v;
    if (out.empty() || energy <= 0.0) return;
    const float rms = static_cast<float>(std::sqrt(energy / static_cast<double>(out.size())));
    // Decibels become an amplitude, so -20 dB asks for an RMS of 0.1. The tanh below lowers loud
    // samples, so the final RMS comes out somewhat under that.
    const float k = std::pow(10.0f, rmsDb / 20.0f) / rms;
    for (float& v : out) v = ceiling * std::tanh(v * k / ceiling);
}

void AddLoopNoise(std::vector<float>& out, int rate, float cutoff, float gain, std::uint32_t seed) {
    std::vector<float> white(out.size());
    Noise noise(seed);
    for (float& w : white) w = noise.Next();
    LowPass filter(cutoff, rate);
    // The first round only settles the filter on the buffer's own end.
    for (float w : white) filter.Process(w);
    // The same stored noise runs through the filter again, now starting from the state the
    // buffer's end left behind.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += gain * filter.Process(white[i]);
}

void AddLoopTone(std::vector<float>& out, int rate, Wave wave, float hz, float gain, float wobbleHz,
                 float wobbleDepth) {
    // Phase from the closed form, so rounding never drifts over a long buffer.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double phase = hz * t;
        if (wobbleHz > 0.0f)
            phase +=
                wobbleDepth / (2.0 * kPi * wobbleHz) * (1.0 - std::cos(2.0 * kPi * wobbleHz * t));
        // The whole cycles are removed while the phase is still a double, as a large float would
        // lose the fraction.
        out[i] += gain * Oscillate(wave, static_cast<float>(phase - std::floor(phase)));
    }
}

void FoldTail(std::vector<float>& out, std::size_t loopSamples) {
    if (loopSamples == 0 || out.size() <= loopSamples) return;
    // The modulo lets a tail longer than the loop wrap several times: with 100 loop samples,
    // sample 250 lands on 50.
    for (std::size_t i = loopSamples; i < out.size(); ++i) out[i % loopSamples] += out[i];
    out.resize(loopSamples);
}

}  // namespace synth
