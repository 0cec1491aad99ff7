#pragma once

#include <string>

#include "platform/anim/AnimationClip.h"

namespace eng {

// A state plays one clip (or none: an empty state lasts one second) at `speed`, times the
// float parameter named by `speedParameter` when one is given ("moveSpeed", "reloadSpeed").
// With `writeDefaults`, entering the state puts every property that the controller's clips
// animate, but this state's clip does not, back to its value from when the animator bound it.
struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;
    std::string speedParameter;
    bool loop = false;  // from the clip unless set
    bool writeDefaults = true;
    // When set, the state does not advance with time: its clip stands at this float
    // parameter's value (0 the start, 1 the end, clamped), like an aim pose driven by a slider.
    std::string timeParameter;

    AnimatorState& Speed(float s) {
        speed = s;
        return *this;
    }
    AnimatorState& SpeedParameter(std::string parameter) {
        speedParameter = std::move(parameter);
        return *this;
    }
    AnimatorState& Loop(bool l) {
        loop = l;
        return *this;
    }
    AnimatorState& WriteDefaults(bool w) {
        writeDefaults = w;
        return *this;
    }
    AnimatorState& TimeParameter(std::string parameter) {
        timeParameter = std::move(parameter);
        return *this;
    }
    float length() const { return clip ? clip->length() : 1.0f; }
};

}  // namespace eng
