#pragma once

#include "platform/anim/AnimationEvent.h"

namespace eng {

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
