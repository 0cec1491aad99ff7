#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace art {

// What fills a shape: a solid colour, a linear or radial gradient with any number of stops,
// anti-aliased stripes, or a function of the position (in shape units).
class Paint {
  public:
    using Function = std::function<eng::Color(eng::Vec2)>;

    Paint() = default;
    Paint(eng::Color solid);  // NOLINT(google-explicit-constructor): a colour is a paint

    // From `a` at `from` to `b` at `to`; outside, the end colours hold.
    static Paint Linear(eng::Vec2 from, eng::Vec2 to, eng::Color a, eng::Color b);
    // From `inner` at the centre to `outer` at `radius` and beyond.
    static Paint Radial(eng::Vec2 centre, float radius, eng::Color inner, eng::Color outer);
    // Bands across `direction` (the way the colours alternate), `period` units apart, the
    // first colour covering `duty` of each period.
    static Paint Stripes(eng::Vec2 direction, float period, eng::Color a, eng::Color b,
                         float duty = 0.5f);
    static Paint Custom(Function function);

    // Adds a colour stop of a gradient at `t` (0 start, 1 end).
    Paint& Stop(float t, eng::Color color);

    // The colour at `p`; `pixel` is the size of one pixel in units, for the stripes' edges.
    eng::Color At(eng::Vec2 p, float pixel) const;

  private:
    enum class Kind { Solid, Linear, Radial, Stripes, Custom };
    struct ColorStop {
        float t;
        eng::Color color;
    };

    eng::Color Gradient(float t) const;

    Kind kind_ = Kind::Solid;
    eng::Color solid_ = eng::Color::White();
    eng::Vec2 origin_{};
    eng::Vec2 axis_{1.0f, 0.0f};  // linear: direction over length squared; stripes: unit normal
    float radius_ = 1.0f;
    float period_ = 1.0f;
    float duty_ = 0.5f;
    eng::Color second_ = eng::Color::White();
    std::vector<ColorStop> stops_;
    Function function_;
};

}  // namespace art
