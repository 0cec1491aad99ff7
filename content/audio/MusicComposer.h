#pragma once

#include <vector>

#include "content/audio/MusicStyle.h"

namespace synth {

// Renders a looping track in a style: drums, a bass line on the chord roots, a pad of the
// chords and an arpeggiated lead, all generated from the style and a seed. The track loops
// without a seam (the last notes ring on into the first bar); the caller sets its level.
class MusicComposer {
  public:
    static float LengthSeconds(const MusicStyle& style);
    // How far past the track's end its last notes ring while it is rendered (then folded back
    // into its start, so that it loops).
    static constexpr float kRingSeconds = 2.0f;
    static void Render(const MusicStyle& style, unsigned seed, std::vector<float>& out, int rate);
};

}  // namespace synth
