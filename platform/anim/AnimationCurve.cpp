#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The smallest float above `v` (`v` itself for infinity and NaN).
float NextUp(float v) {
    if (!(v < kInfinity)) return v;
    if (v == 0.0f) return std::numeric_limits<float>::denorm_min();
    const auto bits = std::bit_cast<std::uint32_t>(v);
    return std::bit_cast<float>(v > 0.0f ? bits + 1 : bits - 1);
}

// The key's value held over [from, to).
AnimationCurve::Span Held(float from, float to, std::size_t key) {
    AnimationCurve::Span span;
    span.from = from;
    span.to = to;
    span.key = key;
    return span;
}

// Finds where `time` falls among time-ordered keys: the key at or before it (the first key up
// to and including its time, the last one from its time on) and the stretch around it. The
// search starts at the span's key when that key is not after `time`.
template <class Key>
void Locate(const std::vector<Key>& keys, float time, bool discrete, AnimationCurve::Span& span) {
    const float first = keys.front().time;
    if (keys.size() < 2) {
        span = Held(-kInfinity, kInfinity, 0);
        return;
    }
    const float afterFirst = NextUp(first);
    if (time <= first) {
        span = Held(-kInfinity, afterFirst, 0);
        return;
    }
    const float last = keys.back().time;
    if (time >= last) {
        span = Held(last > first ? last : afterFirst, kInfinity, keys.size() - 1);
        return;
    }
    // The first key after `time` exists and is not the first one (or `time` is NaN, which
    // lands on the first key and holds no time).
    std::size_t i = span.key < keys.size() && keys[span.key].time <= time ? span.key : 0;
    while (keys[i + 1].time <= time) ++i;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    span.from = a.time > first ? a.time : afterFirst;
    span.to = b.time;
    span.start = a.time;
    span.length = b.time - a.time;
    span.key = i;
    span.run = Interpolation::Step;
    if (!discrete && a.interpolation != Interpolation::Step && b.time > a.time)
        span.run = a.interpolation;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

AnimationCurve::AnimationCurve(std::string path, AnimatedProperty property,
                               std::vector<Keyframe> keys, std::vector<ColorKeyframe> colorKeys,
                               std::vector<const Sprite*> sprites)
    : path_(std::move(path)),
      property_(property),
      keys_(std::move(keys)),
      colorKeys_(std::move(colorKeys)),
      sprites_(std::move(sprites)) {
    SortByTime(keys_);
    SortByTime(colorKeys_);
}

bool AnimationCurve::discrete() const {
    return property_ == AnimatedProperty::Sprite ||
           property_ == AnimatedProperty::RendererEnabled || property_ == AnimatedProperty::Active;
}

void AnimationCurve::Find(float time, Span& span) const {
    Locate(keys_, time, discrete(), span);
    span.value = keys_[span.key].value;
    span.change = span.key + 1 < keys_.size() ? keys_[span.key + 1].value - span.value : 0.0f;
}

Color AnimationCurve::EvaluateColor(float time, Span& span) const {
    if (colorKeys_.empty()) return Color::White();
    if (!span.Holds(time)) Locate(colorKeys_, time, false, span);
    const float f = span.Fraction(time);
    if (f <= 0.0f) return colorKeys_[span.key].value;
    return Color::Lerp(colorKeys_[span.key].value, colorKeys_[span.key + 1].value, f);
}

bool AnimationCurve::EvaluateSprite(float time, Span& span, const Sprite*& sprite) const {
    const float index = std::round(Evaluate(time, span));
    if (!(index >= 0.0f && index < static_cast<float>(sprites_.size()))) return false;
    sprite = sprites_[static_cast<std::size_t>(index)];
    return true;
}

}  // namespace eng
