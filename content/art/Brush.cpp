/*
 * Supplies ready-made styles, paints and small motifs. Each style starts from the defaults of
 * Style and overrides a few fields, so a change to those defaults shows in whatever a style leaves
 * unset. The motifs draw straight onto the canvas they are given.
 */
#include "content/art/Brush.h"

#include "content/art/Palette.h"

namespace art {

using eng::Color;
using eng::Vec2;

Style Brush::Tintable() {
    Style s;
    s.fill = palette::kTintBase;
    s.shadow = 0.30f;
    s.shadowWidth = 0.10f;
    s.highlight = 0.55f;
    s.highlightWidth = 0.05f;
    return s;
}

Style Brush::Solid(Color color) {
    Style s;
    s.fill = color;
    return s;
}

Style Brush::Metal(Color color, float top, float bottom) {
    Style s;
    s.fill = Paint::Linear({0.0f, top}, {0.0f, bottom}, Shade(color, 0.18f), Shade(color, -0.22f));
    s.shadow = 0.25f;
    s.shadowWidth = 0.06f;
    s.highlight = 0.30f;
    s.highlightWidth = 0.03f;
    return s;
}

Style Brush::Flat(Color color) {
    Style s;
    s.fill = color;
    s.shadow = 0.0f;
    s.highlight = 0.0f;
    return s;
}

Style Brush::Detail(Color color) {
    Style s = Flat(color);
    s.outlineWidth = 0.0f;
    return s;
}

Color Brush::Shade(Color c, float amount) {
    // Lightening covers a share of the way to 1, darkening scales towards 0, so amounts from -1 to
    // 1 keep channels in range: 0.4 becomes 0.7 at 0.5 and 0.2 at -0.5.
    if (amount >= 0.0f)
        return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount,
                c.b + (1.0f - c.b) * amount, c.a};
    const float k = 1.0f + amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Paint Brush::Hazard(float period) {
    return Paint::Stripes({1.0f, 1.0f}, period, palette::kHazard, palette::kHazardDark);
}

void Brush::Bolt(Canvas& canvas, Vec2 at, float radius) {
    Style s = Solid(palette::kSteelPale);
    // Widths follow the radius, so a bolt keeps its proportions at any size.
    s.outlineWidth = radius * 0.35f;
    s.shadowWidth = radius * 0.5f;
    s.highlightWidth = radius * 0.4f;
    s.highlight = 0.5f;
    canvas.Draw(Shape::Circle(at, radius), s);
}

void Brush::Gloss(Canvas& canvas, Vec2 at, Vec2 radii, float angleDeg, float alpha) {
    // Turned while still centred on the origin, then moved, so the tilt doesn't shift it away from
    // `at`.
    const Shape spot = Shape::Ellipse({}, radii).Rotated(angleDeg).Translated(at);
    canvas.Fill(spot, Color{1.0f, 1.0f, 1.0f, alpha}, std::fmin(radii.x, radii.y) * 0.6f);
}

void Brush::Glow(Canvas& canvas, Vec2 at, float radius, Color color, float alpha) {
    Paint glow = Paint::Radial(at, radius, Color{color.r, color.g, color.b, alpha},
                               Color{color.r, color.g, color.b, 0.0f});
    // Makes the light fall off faster near the middle: with alpha 0.8 it is 0.36 here, where a
    // straight fade would give 0.52.
    glow.Stop(0.35f, Color{color.r, color.g, color.b, alpha * 0.45f});
    canvas.Fill(Shape::Circle(at, radius), glow);
}

}  // namespace art
