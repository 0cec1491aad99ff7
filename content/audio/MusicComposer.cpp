/*
 * Writes a looping track into a sample buffer, bar by bar, from a style's tempo, scale, chords and
 * drum patterns plus a seed. Scale degrees become MIDI notes, then oscillator tones that are added
 * to what the buffer already holds. Render takes the buffer's size on entry as the loop point, so
 * the caller must size it to the track's length first. Bass and lead draw from one random
 * generator, so an extra draw in one shifts the choices of the other.
 */
#include "content/audio/MusicComposer.h"

#include <cmath>

namespace synth {
namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Note 69 is 440 Hz and 12 notes double the pitch, so note 45 gives 440 * 2^-2 = 110 Hz.
float MidiToHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// Degrees may lie outside 0 to 6: the octave is rounded down, which keeps the index inside the
// table. In minor with root 45, degree 7 gives octave 1, index 0 and note 57; degree -1 gives
// octave -1, index 6 and note 45 - 12 + 10 = 43.
int ScaleNote(const MusicStyle& s, int degree) {
    const int* scale = s.minor ? kMinor : kMajor;
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int index = degree - octave * 7;
    return s.rootMidi + octave * 12 + scale[index];
}

void AddNote(std::vector<float>& out, int rate, float start, float length, float midi, Wave wave,
             float gain, float attack, float release, LowPass* filter) {
    const int first = static_cast<int>(start * rate);
    const int count = static_cast<int>((length + release) * rate);
    const float f = MidiToHz(midi);
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at < 0 || at >= static_cast<int>(out.size())) continue;
        const float t = static_cast<float>(i) / rate;
        float env = t < attack ? t / attack : 1.0f;
        if (t > length) env *= std::exp(-(t - length) / release);
        phase += f / rate;
        // Two slightly detuned voices make the tone fuller.
        float v = 0.6f * Oscillate(wave, phase) + 0.4f * Oscillate(wave, phase * 1.004f + 0.3f);
        if (filter) v = filter->Process(v);
        out[at] += gain * env * v;
    }
}

}  // namespace

float MusicComposer::LengthSeconds(const MusicStyle& style) {
    return style.bars * 4.0f * 60.0f / style.bpm;
}

void MusicComposer::Render(const MusicStyle& s, unsigned seed, std::vector<float>& out, int rate) {
    // Notes of the last bar ring on into the first when the track comes round.
    const std::size_t loop = out.size();
    // AddNote and the drum helpers drop samples beyond the buffer's end, so without this room the
    // last notes would be cut at the loop point.
    out.resize(loop + static_cast<std::size_t>(kRingSeconds * static_cast<float>(rate)));
    const float beat = 60.0f / s.bpm;
    const float step = beat / 4.0f;
    Noise random(seed * 2654435761u + 1u);
    LowPass bassFilter(s.filterCutoff * 0.5f, rate);
    LowPass padFilter(s.filterCutoff, rate);
    for (int bar = 0; bar < s.bars; ++bar) {
        const int degree = s.progression[bar % 4];
        const float barStart = bar * 4.0f * beat;
        // Pad: the triad held for the bar.
        for (int k = 0; k < 3; ++k)
            AddNote(out, rate, barStart, 4.0f * beat * 0.95f, ScaleNote(s, degree + 2 * k) + 12,
                    Wave::Triangle, s.padLevel / 3.0f, 0.25f, 0.3f, &padFilter);
        // Bass: chord root on the beats, octave jumps on some off-beats.
        for (int b = 0; b < 4; ++b) {
            // A jump can come on the fourth beat alone, in about 35% of bars. The && draws a
            // random number on that beat and no other.
            const int note =
                ScaleNote(s, degree) - 12 + ((b == 3 && random.Next() > 0.3f) ? 12 : 0);
            AddNote(out, rate, barStart + b * beat, beat * 0.8f, note, s.bassWave, s.bassLevel,
                    0.005f, 0.05f, &bassFilter);
        }
        // Lead: an arpeggio over the chord with a little variation.
        if (s.arpSteps > 0) {
            const float noteLength = beat / s.arpSteps;
            for (int n = 0; n < 4 * s.arpSteps; ++n) {
                if (random.Next() < -0.6f) continue;  // rests keep it from droning
                const int chordTone = (n + (random.Next() > 0.5f ? 1 : 0)) % 4;
                // Tones 0, 1 and 2 are the chord's root, third and fifth (degree + 0, 2, 4); tone
                // 3 is the root an octave up.
                const int note =
                    ScaleNote(s, degree + 2 * (chordTone % 3) + (chordTone == 3 ? 7 : 0)) + 24;
                AddNote(out, rate, barStart + n * noteLength, noteLength * 0.6f, note, s.leadWave,
                        s.leadLevel, 0.004f, 0.08f, nullptr);
            }
        }
        // Drums, 16 steps per bar.
        for (int st = 0; st < 16; ++st) {
            const int bit = 1 << (15 - st);
            const float t = barStart + (st + ((st & 1) ? s.swing : 0.0f)) * step;
            if (s.kickPattern & bit)
                AddSweep(out, rate, t, 0.25f, 120.0f, 40.0f, Wave::Sine, s.drumLevel, 0.002f,
                         0.09f);
            if (s.snarePattern & bit) {
                // This seed depends on the step but not the bar, so a snare step sounds alike in
                // each bar; the hat's seed takes in the bar too.
                AddNoise(out, rate, t, 0.2f, 6000.0f, s.drumLevel * 0.6f, 0.001f, 0.06f, seed + st);
                AddSweep(out, rate, t, 0.1f, 220.0f, 160.0f, Wave::Triangle, s.drumLevel * 0.3f,
                         0.001f, 0.04f);
            }
            if (s.hatPattern & bit)
                AddNoise(out, rate, t, 0.05f, 12000.0f, s.drumLevel * 0.18f, 0.001f, 0.015f,
                         seed * 7 + st + bar * 16);
        }
    }
    FoldTail(out, loop);
}

}  // namespace synth
