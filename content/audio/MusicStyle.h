#pragma once

#include <array>

#include "content/audio/Synth.h"

namespace synth {

// What makes one music track sound as it does: tempo, key, harmony and instruments.
struct MusicStyle {
    float bpm = 110.0f;
    int rootMidi = 45;  // A2
    bool minor = true;
    std::array<int, 4> progression{0, 5, 3, 4};  // scale degrees of the four chords (0-based)
    int bars = 8;                                // the track loops after this many bars
    Wave bassWave = Wave::Saw;
    Wave leadWave = Wave::Square;
    float bassLevel = 0.35f;
    float padLevel = 0.18f;
    float leadLevel = 0.16f;
    float drumLevel = 0.5f;
    int kickPattern = 0b1000100010001000;  // 16 steps, first step in the top bit
    int snarePattern = 0b0000100000001000;
    int hatPattern = 0b1010101010101010;
    int arpSteps = 2;              // lead notes per beat (0: no lead)
    float filterCutoff = 2200.0f;  // brightness of the bass and pad
    float swing = 0.0f;            // 0..0.3 delay of off-beat steps, in steps
};

}  // namespace synth
