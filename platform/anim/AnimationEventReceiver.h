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

// Implemented by components that carry out the events of the clips played by an animator on
// the same object. Every receiver on the object gets every event and picks the ones it knows:
//
//     void OnAnimationEvent(const eng::AnimationEvent& e) override {
//         if (e.Is("TriggerPlayerDamage")) TriggerPlayerDamage();
//     }
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace eng
