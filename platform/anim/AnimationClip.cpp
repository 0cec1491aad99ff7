/*
 * Fills a clip with curves and events through calls that chain, since every adder returns the clip
 * itself. A curve that could not be played is logged and left out, and the chain goes on. Curves
 * keep the order of the calls, while events are inserted by time, because Animator::PassEvents
 * stops at the first event beyond its range. All curves should be in place before an animator
 * binds the clip: Animator::Bind keeps pointers to them, and a later addition may move them in
 * memory.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {
namespace {

// Shortest clip length: a zero-length clip is a pose that has played through at once.
constexpr float kMinLength = 1e-4f;

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
    // Written as a negation so that NaN fails the test as well as zero and negative lengths. The
    // clamp in AddEvent needs an upper bound that is a number and not below 0.
    if (!(length_ >= kMinLength)) {
        Log::Warning("clip '%s': length %g raised to %g", name_.c_str(), length, kMinLength);
        length_ = kMinLength;
    }
}

AnimationClip& AnimationClip::AddCurve(std::string path, AnimatedProperty property,
                                       std::vector<Keyframe> keys) {
    // A Keyframe carries one float, which cannot hold a colour.
    if (property == AnimatedProperty::Color) {
        Log::Warning("clip '%s': colour curves take colour keys (AddColorCurve)", name_.c_str());
        return *this;
    }
    if (keys.empty()) {
        Log::Warning("clip '%s': curve for '%s' has no keys", name_.c_str(), path.c_str());
        return *this;
    }
    return Add(AnimationCurve(std::move(path), property, std::move(keys)));
}

AnimationClip& AnimationClip::AddColorCurve(std::string path, std::vector<ColorKeyframe> keys) {
    if (keys.empty()) {
        Log::Warning("clip '%s': colour curve for '%s' has no keys", name_.c_str(), path.c_str());
        return *this;
    }
    return Add(AnimationCurve(std::move(path), AnimatedProperty::Color, {}, std::move(keys)));
}

AnimationClip& AnimationClip::AddSpriteCurve(std::string path, std::vector<const Sprite*> sprites,
                                             std::vector<Keyframe> keys) {
    if (keys.empty() || sprites.empty()) {
        Log::Warning("clip '%s': sprite curve for '%s' needs keys and sprites", name_.c_str(),
                     path.c_str());
        return *this;
    }
    return Add(AnimationCurve(std::move(path), AnimatedProperty::Sprite, std::move(keys), {},
                              std::move(sprites)));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, int intParameter) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.intParameter = intParameter;
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, float floatParameter) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.floatParameter = floatParameter;
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName,
                                       std::string stringParameter) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.stringParameter = std::move(stringParameter);
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::Add(AnimationCurve curve) {
    curves_.push_back(std::move(curve));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    // In a clip of 0.5 s an event asked for at 0.8 s lands at 0.5 s, so playback can still reach
    // it.
    event.time = std::clamp(event.time, 0.0f, length_);
    // upper_bound finds the place behind events of the same time, so those fire in the order they
    // were added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    return *this;
}

}  // namespace eng
