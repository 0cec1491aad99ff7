#pragma once

#include <string>
#include <string_view>

namespace eng {

// A named moment of a clip: the operation to call and its optional argument.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;

    bool Is(std::string_view name) const { return functionName == name; }
};

}  // namespace eng
