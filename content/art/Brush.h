#pragma once

#include "content/art/Canvas.h"
#include "content/art/Style.h"

namespace art {

// The house styles and small motifs that every painter of the game shares. Sizes are in world
// units (100 px each at 1080p); art painted in other units scales them with Style::Sized.
class Brush {
  public:
    // Light grey with neutral shading, for parts that the renderer tints.
    static Style Tintable();
    // A colour with the standard outline and shading.
    static Style Solid(eng::Color color);
    // A colour lighter at height `top` and darker at height `bottom`, like lit metal.
    static Style Metal(eng::Color color, float top, float bottom);
    // A colour with the outline but no shading.
    static Style Flat(eng::Color color);
    // A colour with neither outline nor shading, for details inside a shape.
    static Style Detail(eng::Color color);

    // `color` made lighter (amount > 0) or darker (amount < 0), alpha kept.
    static eng::Color Shade(eng::Color color, float amount);
    // Hazard stripes, yellow and black, leaning to the right.
    static Paint Hazard(float period);

    // A rivet head.
    static void Bolt(Canvas& canvas, eng::Vec2 at, float radius);
    // A soft white reflection.
    static void Gloss(Canvas& canvas, eng::Vec2 at, eng::Vec2 radii, float angleDeg, float alpha);
    // A soft round light that fades out at `radius`.
    static void Glow(Canvas& canvas, eng::Vec2 at, float radius, eng::Color color, float alpha);
};

}  // namespace art
