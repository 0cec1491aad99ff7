// The creatures: round spiky viruses on short legs, facing left (they walk at the player).
// Body, spikes, eyes, legs and arms are tinted at run time (body colour, secondary colour), so
// they are painted in light grey; only the mouth keeps its own colours. Each part is drawn
// around its own pivot; content/art/Rig.h says where the parts sit on the body.

#include <cmath>

#include "content/art/Brush.h"
#include "content/art/Painters.h"
#include "content/art/Palette.h"
#include "content/art/Rig.h"
#include "content/art/Rng.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

constexpr float kOutline = 0.03f;
constexpr float kShell = rig::kBodyRadius - kOutline;  // the body's edge inside its outline

Style TintStyle(Color tint) {
    Style s = Brush::Tintable();
    s.fill = palette::kTintBase * tint;
    return s;
}

Color Darker(Color tint, float amount) {
    return Brush::Shade(palette::kTintBase * tint, -amount);
}

Shape EnemyBodyShape() {
    return Shape::Blob({0.0f, 0.0f}, kShell - 0.025f, 9, 0.025f, 1.0f, 90.0f);
}

// Hunched: a squat body with a hump on its back.
Shape UsdBodyShape() {
    return Shape::Ellipse({0.0f, -0.05f}, {kShell, kShell * 0.86f})
        .SmoothUnion(Shape::Circle({0.13f, 0.15f}, 0.41f), 0.22f)
        .SmoothUnion(Shape::Blob({0.13f, 0.15f}, 0.36f, 5, 0.045f, 1.0f, 60.0f), 0.08f);
}

// Darker pores on the back half (the face is on the front) and a glossy spot on top.
void BodyDetails(Canvas& c, const Shape& body, Color tint, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 9; ++i) {
        const float a = rng.Range(-1.3f, 1.2f);
        const float r = rng.Range(0.15f, 0.40f);
        const Vec2 at{0.12f + std::cos(a) * r * 0.85f, std::sin(a) * r};
        const float size = rng.Range(0.022f, 0.05f);
        const Shape pore = Shape::Circle(at, size) & body.Inflated(-0.05f);
        c.Fill(pore, Darker(tint, 0.25f), 0.0f, 0.7f);
        c.Fill(Shape::Circle(at + Vec2{-0.3f, 0.3f} * size, size * 0.45f) & pore,
               Color{1.0f, 1.0f, 1.0f, 0.35f});
    }
    Brush::Gloss(c, {-0.06f, 0.42f}, {0.16f, 0.055f}, 12.0f, 0.6f);
    Brush::Gloss(c, {-0.40f, 0.30f}, {0.035f, 0.025f}, 40.0f, 0.5f);
}

void PaintEye(Canvas& c, Vec2 at, float r, Color tint) {
    Style sclera = TintStyle(tint);
    sclera.outlineWidth = 0.025f;
    sclera.shadowWidth = r * 0.35f;
    sclera.highlightWidth = r * 0.2f;
    c.Draw(Shape::Circle(at, r), sclera);
    // Pupils look forward and a little down, at the player.
    const Vec2 pupil = at + Vec2{-0.34f, -0.08f} * r;
    c.Fill(Shape::Ellipse(pupil, {0.50f * r, 0.60f * r}), palette::kInk);
    c.Fill(Shape::Circle(pupil + Vec2{-0.12f, 0.24f} * r, 0.18f * r), palette::kWhite);
    c.Fill(Shape::Circle(pupil + Vec2{0.22f, -0.22f} * r, 0.08f * r), palette::kWhite);
}

// A stubby leg from the hip down to a foot pointing forward, with three claws.
void PaintLegWithClaws(Canvas& c, Color tint, float thickness) {
    const float sole = -rig::kEnemyLegLength + kOutline;
    const Vec2 foot{-0.08f, sole + 0.065f};
    const float footHalf = 0.16f * thickness;
    const Shape shin = Shape::Capsule({0.0f, -0.02f}, {-0.01f, foot.y + 0.04f}, 0.10f * thickness,
                                      0.085f * thickness);
    const Shape leg = shin.SmoothUnion(Shape::Ellipse(foot, {footHalf, 0.065f}), 0.08f);
    Style s = TintStyle(tint);
    s.shadowWidth = 0.07f;
    c.Draw(leg, s);
    const float front = foot.x - footHalf;
    Shape claws;
    for (int i = 0; i < 3; ++i) {
        const float y = sole + 0.015f + 0.032f * static_cast<float>(i);
        claws |= Shape::Polygon({{front + 0.05f, y + 0.028f},
                                 {front - 0.045f, y - 0.002f},
                                 {front + 0.05f, y - 0.018f}});
    }
    c.Draw(claws, Brush::Solid(Color::Hex(0x3a3540)).Outline(0.015f));
}

}  // namespace

void PaintEnemyBody(Canvas& c, Color tint) {
    const Shape body = EnemyBodyShape();
    Style s = TintStyle(tint);
    s.shadow = 0.34f;
    s.shadowWidth = 0.16f;
    s.highlightWidth = 0.065f;
    c.Draw(body, s);
    BodyDetails(c, body, tint, 11);
}

void PaintEnemySpikes(Canvas& c, Color tint) {
    // Stalks with round knobs, all around; the body covers their roots.
    const float reach = rig::kBodyRadius * 1.3f - kOutline;
    const float knob = 0.06f;
    const Shape spike = Shape::Capsule({0.0f, 0.36f}, {0.0f, reach - knob * 1.6f}, 0.06f, 0.035f) |
                        Shape::Circle({0.0f, reach - knob}, knob);
    Style s = TintStyle(tint);
    s.shadowWidth = 0.035f;
    s.highlightWidth = 0.02f;
    c.Draw(spike.RepeatedAround({0.0f, 0.0f}, 11).Rotated(8.0f), s);
}

void PaintEnemyEyes(Canvas& c, Color tint) {
    PaintEye(c, {-0.105f, -0.01f}, 0.14f, tint);
    PaintEye(c, {0.135f, 0.03f}, 0.11f, tint);
    // Frowning brows, low between the eyes.
    const Style brow = Brush::Detail(palette::kInk);
    c.Draw(Shape::Capsule({-0.24f, 0.17f}, {-0.02f, 0.115f}, 0.028f, 0.036f), brow);
    c.Draw(Shape::Capsule({0.06f, 0.14f}, {0.23f, 0.19f}, 0.032f, 0.024f), brow);
}

void PaintEnemyMouth(Canvas& c) {
    const Shape mouth =
        Shape::Ellipse({}, {0.145f, 0.10f}) & Shape::HalfPlane({0.0f, 0.02f}, {0.0f, 1.0f});
    Style inside = Brush::Solid(Color::Hex(0x3b0d1c));
    inside.outlineWidth = 0.022f;
    inside.shadowWidth = 0.035f;
    c.Draw(mouth, inside);
    const Shape tongue = Shape::Ellipse({0.03f, -0.075f}, {0.075f, 0.04f}) & mouth;
    c.Fill(tongue, Color::Hex(0xd9546e));
    // Fangs hang from the lip.
    Shape teeth;
    const float top = 0.02f;
    for (int i = 0; i < 4; ++i) {
        const float x = -0.11f + 0.057f * static_cast<float>(i);
        const float h = (i == 0 || i == 3) ? 0.04f : 0.055f;
        teeth |= Shape::Polygon({{x, top}, {x + 0.047f, top}, {x + 0.0235f, top - h}});
    }
    Style tooth = Brush::Solid(palette::kLabWhite);
    tooth.outlineWidth = 0.01f;
    tooth.shadowWidth = 0.015f;
    tooth.highlight = 0.0f;
    c.Draw(teeth & mouth.Inflated(0.01f), tooth);
}

void PaintEnemyLeg(Canvas& c, Color tint) {
    PaintLegWithClaws(c, tint, 1.0f);
}

void PaintUsdBody(Canvas& c, Color tint) {
    const Shape body = UsdBodyShape();
    Style s = TintStyle(tint);
    s.shadow = 0.36f;
    s.shadowWidth = 0.17f;
    s.highlightWidth = 0.065f;
    c.Draw(body, s);
    BodyDetails(c, body, tint, 23);
    // Ridges across the hump.
    for (int i = 0; i < 3; ++i) {
        const float a = 1.1f - 0.42f * static_cast<float>(i);
        const Vec2 at = Vec2{0.13f, 0.15f} + Vec2{std::cos(a), std::sin(a)} * 0.27f;
        const Shape ridge = Shape::Arc(at, 0.09f, 0.022f, 200.0f + 30.0f * i, 90.0f);
        c.Fill(ridge, Darker(tint, 0.3f));
    }
}

void PaintUsdSpikes(Canvas& c, Color tint) {
    // Curved horns along the back, no knobs: the wall attacker looks rougher.
    Shape horns;
    for (int i = 0; i < 7; ++i) {
        const float deg = 16.0f + 25.0f * static_cast<float>(i);
        const float len = (i == 2 || i == 3) ? 0.34f : 0.25f;
        const Shape horn = Shape::Capsule({0.0f, 0.34f}, {0.05f, 0.34f + len}, 0.085f, 0.016f);
        horns |= horn.Rotated(deg - 90.0f).Translated({0.08f, 0.04f});
    }
    Style s = TintStyle(tint);
    s.shadowWidth = 0.045f;
    s.highlightWidth = 0.02f;
    c.Draw(horns, s);
}

void PaintUsdArm(Canvas& c, Color tint) {
    // A slim upper arm ending in a heavy fist with claws, hanging from the shoulder.
    const float bottom = -rig::kUsdArmLength + kOutline;
    const Vec2 fist{0.0f, bottom + 0.2f};
    const Shape upper = Shape::Capsule({0.0f, -0.02f}, fist, 0.08f, 0.07f);
    const Shape knuckles =
        Shape::Circle(fist, 0.12f)
            .SmoothUnion(Shape::Circle(fist + Vec2{-0.06f, -0.04f}, 0.075f), 0.05f)
            .SmoothUnion(Shape::Circle(fist + Vec2{0.06f, -0.04f}, 0.075f), 0.05f);
    Style s = TintStyle(tint);
    s.shadowWidth = 0.06f;
    c.Draw(upper.SmoothUnion(knuckles, 0.08f), s);
    for (float x : {-0.06f, 0.0f, 0.06f})
        c.Fill(Shape::Arc(fist + Vec2{x, -0.07f}, 0.032f, 0.014f, 200.0f, 140.0f),
               Darker(tint, 0.3f));
    Shape claws;
    for (float x : {-0.07f, 0.0f, 0.07f})
        claws |=
            Shape::Capsule(fist + Vec2{x, -0.1f}, {x - 0.015f, bottom + 0.012f}, 0.024f, 0.006f);
    c.Draw(claws, Brush::Solid(Color::Hex(0x3a3540)).Outline(0.012f));
}

void PaintUsdLeg(Canvas& c, Color tint) {
    PaintLegWithClaws(c, tint, 1.2f);
}

void PaintCreature(Canvas& c, Color body, Color secondary) {
    const Vec2 centre{0.0f, rig::kBodyHeight};
    Canvas back = c.Placed(centre + rig::kEnemyHipBack);
    PaintEnemyLeg(back, Brush::Shade(body, -0.2f));
    Canvas front = c.Placed(centre + rig::kEnemyHipFront);
    PaintEnemyLeg(front, body);
    Canvas torso = c.Placed(centre);
    PaintEnemySpikes(torso, secondary);
    PaintEnemyBody(torso, body);
    Canvas mouth = c.Placed(centre + rig::kMouth);
    PaintEnemyMouth(mouth);
    Canvas eyes = c.Placed(centre + rig::kEyes);
    PaintEnemyEyes(eyes, secondary);
}

}  // namespace art
