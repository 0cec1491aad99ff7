#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationEvent.h"

namespace eng {

// A clip: a length in seconds, a loop flag, curves for parts of the animated hierarchy and
// events at marked times. Clips are built once with the scene content and shared by every
// animator that plays them:
//
//     clip.AddCurve("Body", AnimatedProperty::PositionY, {{0, 0}, {0.25f, 0.05f}, {0.5f, 0}})
//         .AddEvent(0.3f, "TriggerPlayerDamage");
class AnimationClip {
  public:
    AnimationClip(std::string name, float length, bool loop);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }

    AnimationClip& AddCurve(std::string path, AnimatedProperty property,
                            std::vector<Keyframe> keys);
    AnimationClip& AddColorCurve(std::string path, std::vector<ColorKeyframe> keys);
    // Key values are indices into `sprites`; the sprite is swapped at each key.
    AnimationClip& AddSpriteCurve(std::string path, std::vector<const Sprite*> sprites,
                                  std::vector<Keyframe> keys);

    // Events fire once each time playback passes their time (times are clamped to the clip).
    AnimationClip& AddEvent(float time, std::string functionName);
    AnimationClip& AddEvent(float time, std::string functionName, int intParameter);
    AnimationClip& AddEvent(float time, std::string functionName, float floatParameter);
    AnimationClip& AddEvent(float time, std::string functionName, std::string stringParameter);
    // An event with several arguments, such as SetAnimBool's name and value:
    //     clip.AddEvent({0.4f, "SetAnimBool", 1, 0.0f, "tempInvincible"});
    AnimationClip& AddEvent(AnimationEvent event);

    const std::vector<AnimationCurve>& curves() const { return curves_; }
    // In time order.
    const std::vector<AnimationEvent>& events() const { return events_; }

  private:
    AnimationClip& Add(AnimationCurve curve);

    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace eng
