#pragma once

#include <vector>

namespace eng {
class AudioClip;
}

// The clips of the room's environment sounds; each list needs at least one clip.
struct EnviroSounds_SO {
    std::vector<const eng::AudioClip*> hangingLightsFlicker;
    std::vector<const eng::AudioClip*> elecSparkSounds;
    std::vector<const eng::AudioClip*> fluidDripSounds;
    std::vector<const eng::AudioClip*> emptyShellSounds;
};
