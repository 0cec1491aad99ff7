#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Small sound-synthesis toolkit for the game's effects and music: oscillators, noise,
// envelopes and filters that write into mono float buffers.
namespace synth {

constexpr float kPi = 3.14159265358979f;

// Deterministic white noise.
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 0x1234567u) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// One-pole low-pass filter; `cutoff` in Hz.
class LowPass {
  public:
    LowPass(float cutoff, int sampleRate) { SetCutoff(cutoff, sampleRate); }
    void SetCutoff(float cutoff, int sampleRate);
    float Process(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }

  private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

enum class Wave { Sine, Square, Saw, Triangle };

float Oscillate(Wave wave, float phase);  // phase in cycles, any value

// Attack-decay envelope: rises over `attack` seconds, then falls exponentially with `decay`
// seconds to about 1/e.
float Envelope(float t, float attack, float decay);

// Adds a tone that sweeps from f0 to f1 (exponentially) over its length, with an envelope.
void AddSweep(std::vector<float>& out, int rate, float start, float length, float f0, float f1,
              Wave wave, float gain, float attack, float decay);
// Adds filtered noise with an envelope.
void AddNoise(std::vector<float>& out, int rate, float start, float length, float cutoff,
              float gain, float attack, float decay, std::uint32_t seed);
// Soft-clips and scales the buffer so its peak is `peak`.
void Normalise(std::vector<float>& out, float peak);
// Scales the buffer to an RMS level in dBFS, then bends any peak softly under `ceiling`.
void Level(std::vector<float>& out, float rmsDb, float ceiling);

// Loops: material that repeats with no seam. A loop keeps its level and its waveform across
// the jump from its last sample to its first.
// Low-passed noise that repeats exactly every buffer length (the filter runs round twice).
void AddLoopNoise(std::vector<float>& out, int rate, float cutoff, float gain, std::uint32_t seed);
// A steady tone of `hz`, its pitch wobbling by `wobbleDepth` Hz `wobbleHz` times a second.
// Seamless when the buffer holds whole cycles of both (hz and wobbleHz times its length are
// whole numbers).
void AddLoopTone(std::vector<float>& out, int rate, Wave wave, float hz, float gain,
                 float wobbleHz = 0.0f, float wobbleDepth = 0.0f);
// Adds what rings past `loopSamples` back onto the start, as it sounds when the loop comes
// round, and cuts the buffer there.
void FoldTail(std::vector<float>& out, std::size_t loopSamples);

}  // namespace synth
