#include "content/player/PlayerRig.h"

#include <cmath>

namespace content::player {

namespace {
// A limb sprite hangs down; turned this far it points along the aim.
constexpr float kAlongAim = 90.0f;
}  // namespace

ArmPose Reach(float reach) {
    const float d = std::fmin(std::fmax(reach, 0.05f), kUpperArm + kLowerArm - 0.01f);
    const float shoulder =
        std::acos((kUpperArm * kUpperArm + d * d - kLowerArm * kLowerArm) / (2.0f * kUpperArm * d));
    const float elbow = std::acos((kUpperArm * kUpperArm + kLowerArm * kLowerArm - d * d) /
                                  (2.0f * kUpperArm * kLowerArm));
    constexpr float kDeg = 57.29578f;
    return {kAlongAim - shoulder * kDeg, 180.0f - elbow * kDeg};
}

}  // namespace content::player
