#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Where `time` falls among time-ordered keys: the index of the key at or before it, and the
// eased fraction towards the next key (0 when held). The search starts at `hint` when that key
// is not after `time`, and leaves there the key it found.
template <class Key>
std::size_t Locate(const std::vector<Key>& keys, float time, bool discrete, float& fraction,
                   std::size_t& hint) {
    fraction = 0.0f;
    if (keys.size() < 2 || time <= keys.front().time) return 0;
    if (time >= keys.back().time) return keys.size() - 1;
    // The first key after `time` exists and is not the first one.
    std::size_t i = hint < keys.size() && keys[hint].time <= time ? hint : 0;
    while (keys[i + 1].time <= time) ++i;
    hint = i;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (discrete || a.interpolation == Interpolation::Step || b.time <= a.time) return i;
    float t = (time - a.time) / (b.time - a.time);
    if (a.interpolation == Interpolation::Smooth) t = t * t * (3.0f - 2.0f * t);
    fraction = t;
    return i;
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

float AnimationCurve::Evaluate(float time, std::size_t& key) const {
    if (keys_.empty()) return 0.0f;
    float f;
    const std::size_t i = Locate(keys_, time, discrete(), f, key);
    if (f <= 0.0f) return keys_[i].value;
    return Lerp(keys_[i].value, keys_[i + 1].value, f);
}

Color AnimationCurve::EvaluateColor(float time, std::size_t& key) const {
    if (colorKeys_.empty()) return Color::White();
    float f;
    const std::size_t i = Locate(colorKeys_, time, false, f, key);
    if (f <= 0.0f) return colorKeys_[i].value;
    return Color::Lerp(colorKeys_[i].value, colorKeys_[i + 1].value, f);
}

bool AnimationCurve::EvaluateSprite(float time, std::size_t& key, const Sprite*& sprite) const {
    const float index = std::round(Evaluate(time, key));
    if (!(index >= 0.0f && index < static_cast<float>(sprites_.size()))) return false;
    sprite = sprites_[static_cast<std::size_t>(index)];
    return true;
}

}  // namespace eng
