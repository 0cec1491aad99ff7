#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class Sprite;

// How a key runs to the next one: straight, held until the next key, or eased in and out.
enum class Interpolation : std::uint8_t { Linear, Step, Smooth };

// What a curve animates on the object found by its path.
enum class AnimatedProperty : std::uint8_t {
    PositionX,  // local position
    PositionY,
    Rotation,  // local rotation, degrees
    Scale,     // local uniform scale
    ColorR,    // one channel of the sprite renderer's colour
    ColorG,
    ColorB,
    ColorA,
    Color,            // the whole sprite renderer colour (colour keys)
    Sprite,           // the sprite renderer's sprite: key values index the curve's sprites
    RendererEnabled,  // SpriteRenderer::enabled: key values 0 (off) or 1 (on)
    Active,           // the object's own active flag: key values 0 or 1
    LightIntensity,   // Light2D::intensity of the object's light
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    Interpolation interpolation = Interpolation::Linear;
};

struct ColorKeyframe {
    float time = 0.0f;
    Color value{};
    Interpolation interpolation = Interpolation::Linear;
};

// One animated property of one object of the animated hierarchy. `path` names the object
// relative to the animator's object: "" is the object itself, "Body/Spikes" the child "Spikes"
// of its child "Body". Keys are kept in time order; before the first key the curve holds the
// first value, after the last key the last one.
class AnimationCurve {
  public:
    AnimationCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys,
                   std::vector<ColorKeyframe> colorKeys = {},
                   std::vector<const Sprite*> sprites = {});

    const std::string& path() const { return path_; }
    AnimatedProperty property() const { return property_; }
    const std::vector<Keyframe>& keys() const { return keys_; }
    const std::vector<ColorKeyframe>& colorKeys() const { return colorKeys_; }
    const std::vector<const Sprite*>& sprites() const { return sprites_; }
    // Sprite, visibility and activity curves hold each key until the next one.
    bool discrete() const;

    // Where an evaluation found its time: the key at or before it, how the value runs from
    // there, and the stretch of time [from, to) over which that stays so. The next evaluation
    // at a time inside the stretch skips the search; a default one holds no time.
    struct Span {
        float from = 1.0f;
        float to = 0.0f;
        float start = 0.0f;   // the key's time
        float length = 1.0f;  // to the next key's time
        float value = 0.0f;   // float curves: the key's value,
        float change = 0.0f;  // and on to the next key's
        std::size_t key = 0;
        Interpolation run = Interpolation::Step;  // Step: the key's value is held

        bool Holds(float time) const { return time >= from && time < to; }
        // The eased fraction towards the next key at `time` (0 when held). Every run's is
        // worked out and one kept: curves of all runs follow each other in a frame, and a
        // choice of values costs less than a branch that guesses wrong.
        float Fraction(float time) const {
            const float linear = (time - start) / length;
            const float eased = linear * linear * (3.0f - 2.0f * linear);
            const float t = run == Interpolation::Smooth ? eased : linear;
            return run == Interpolation::Step ? 0.0f : t;
        }
    };

    // `span` carries where the last evaluation found its time: time moving on within it needs
    // no search, and past it the search starts from its key.
    float Evaluate(float time, Span& span) const {
        if (!span.Holds(time)) {
            if (keys_.empty()) return 0.0f;
            Find(time, span);
        }
        const float f = span.Fraction(time);
        const float moved = span.value + span.change * f;  // Lerp to the next key
        return f <= 0.0f ? span.value : moved;
    }
    Color EvaluateColor(float time, Span& span) const;
    // The sprite at this time (Sprite curves); false when the key indexes no sprite of the
    // curve (a nullptr entry is a valid choice: no sprite).
    bool EvaluateSprite(float time, Span& span, const Sprite*& sprite) const;

  private:
    void Find(float time, Span& span) const;

    std::string path_;
    AnimatedProperty property_;
    std::vector<Keyframe> keys_;
    std::vector<ColorKeyframe> colorKeys_;
    std::vector<const Sprite*> sprites_;
};

}  // namespace eng
