// The creatures: round spiky viruses on short legs, facing left (they walk at the player).
// Body, spikes and eyes are tinted at run time (body colour, secondary colour), so they are
// painted in light grey; only the mouth keeps its own colours.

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

Style TintStyle(Color tint) {
    Style s = Brush::Tintable();
    s.fill = palette::kTintBase * tint;
    return s;
}

// The eyes sit towards the front (left) of the body, the mouth below them.
constexpr Vec2 kFrontEye{-0.30f, 0.13f};
constexpr float kFrontEyeRadius = 0.165f;
constexpr Vec2 kBackEye{0.02f, 0.19f};
constexpr float kBackEyeRadius = 0.135f;
constexpr Vec2 kMouth{-0.22f, -0.20f};

Shape EnemyBodyShape() {
    return Shape::Blob({0.0f, 0.0f}, 0.60f, 9, 0.025f, 1.0f, 90.0f);
}

Shape UsdBodyShape() {
    return Shape::Ellipse({0.0f, -0.04f}, {0.64f, 0.54f})
        .SmoothUnion(Shape::Circle({0.18f, 0.20f}, 0.44f), 0.25f)
        .SmoothUnion(Shape::Blob({0.16f, 0.22f}, 0.40f, 5, 0.05f, 1.0f, 60.0f), 0.1f);
}

// Darker pores on the back half and a glossy spot towards the light.
void BodyDetails(Canvas& c, const Shape& body, Color tint, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 9; ++i) {
        const float a = rng.Range(-1.3f, 1.2f);
        const float r = rng.Range(0.18f, 0.46f);
        const Vec2 at{0.12f + std::cos(a) * r * 0.9f, std::sin(a) * r};
        const float size = rng.Range(0.025f, 0.055f);
        const Shape pore = Shape::Circle(at, size) & body.Inflated(-0.06f);
        c.Fill(pore, Brush::Shade(palette::kTintBase * tint, -0.25f), 0.0f, 0.7f);
        c.Fill(Shape::Circle(at + Vec2{-0.3f, 0.3f} * size, size * 0.45f) & pore,
               Color{1.0f, 1.0f, 1.0f, 0.35f});
    }
    Brush::Gloss(c, {-0.22f, 0.34f}, {0.17f, 0.08f}, 28.0f, 0.55f);
    Brush::Gloss(c, {-0.42f, 0.16f}, {0.04f, 0.03f}, 0.0f, 0.5f);
}

void PaintEye(Canvas& c, Vec2 at, float r, Color tint) {
    Style sclera = TintStyle(tint);
    sclera.shadowWidth = r * 0.35f;
    sclera.highlightWidth = r * 0.2f;
    c.Draw(Shape::Circle(at, r), sclera);
    // Pupils look forward and a little down, at the player.
    const Vec2 pupil = at + Vec2{-0.34f, -0.08f} * r;
    c.Fill(Shape::Ellipse(pupil, {0.50f * r, 0.60f * r}), palette::kInk);
    c.Fill(Shape::Circle(pupil + Vec2{-0.12f, 0.24f} * r, 0.17f * r), palette::kWhite);
    c.Fill(Shape::Circle(pupil + Vec2{0.22f, -0.22f} * r, 0.08f * r), palette::kWhite);
}

Shape Leg(float thickness) {
    const Shape shin =
        Shape::Capsule({0.0f, 0.0f}, {-0.01f, -0.28f}, 0.105f * thickness, 0.085f * thickness);
    const Shape foot = Shape::Ellipse({-0.07f, -0.335f}, {0.15f * thickness, 0.07f});
    return shin.SmoothUnion(foot, 0.08f);
}

void PaintLegWithClaws(Canvas& c, Color tint, float thickness) {
    const Shape leg = Leg(thickness);
    Style s = TintStyle(tint);
    s.shadowWidth = 0.07f;
    c.Draw(leg, s);
    // Three claws at the front of the foot.
    const float front = -0.07f - 0.15f * thickness;
    for (int i = 0; i < 3; ++i) {
        const float y = -0.36f + 0.035f * static_cast<float>(i);
        const Shape claw = Shape::Polygon(
            {{front + 0.05f, y + 0.03f}, {front - 0.05f, y - 0.005f}, {front + 0.05f, y - 0.02f}});
        c.Draw(claw, Brush::Solid(Color::Hex(0x3a3540)).Outline(0.015f));
    }
}

}  // namespace

void PaintEnemyBody(Canvas& c, Color tint) {
    const Shape body = EnemyBodyShape();
    Style s = TintStyle(tint);
    s.shadow = 0.34f;
    s.shadowWidth = 0.17f;
    s.highlightWidth = 0.07f;
    c.Draw(body, s);
    BodyDetails(c, body, tint, 11);
}

void PaintEnemySpikes(Canvas& c, Color tint) {
    // Stalks with round knobs, all around; the body covers their roots.
    const Shape spike = Shape::Capsule({0.0f, 0.40f}, {0.0f, 0.76f}, 0.075f, 0.042f) |
                        Shape::Circle({0.0f, 0.80f}, 0.085f);
    Style s = TintStyle(tint);
    s.shadowWidth = 0.04f;
    s.highlightWidth = 0.025f;
    c.Draw(spike.RepeatedAround({0.0f, 0.0f}, 11).Rotated(8.0f), s);
}

void PaintEnemyEyes(Canvas& c, Color tint) {
    PaintEye(c, kFrontEye, kFrontEyeRadius, tint);
    PaintEye(c, kBackEye, kBackEyeRadius, tint);
    // Frowning brows, low between the eyes.
    const Style brow = Brush::Flat(palette::kInk).Outline(0.0f);
    c.Draw(Shape::Capsule({-0.47f, 0.34f}, {-0.20f, 0.27f}, 0.035f, 0.045f), brow);
    c.Draw(Shape::Capsule({-0.10f, 0.32f}, {0.12f, 0.38f}, 0.04f, 0.03f), brow);
}

void PaintEnemyMouth(Canvas& c) {
    const Shape mouth = Shape::Ellipse(kMouth, {0.22f, 0.15f}) &
                        Shape::HalfPlane(kMouth + Vec2{0.0f, 0.03f}, {0.0f, 1.0f});
    const Shape opening = mouth.Inflated(-0.005f);
    Style inside = Brush::Solid(Color::Hex(0x3b0d1c));
    inside.shadowWidth = 0.05f;
    c.Draw(opening.Inflated(0.015f), inside);
    const Shape tongue = Shape::Ellipse(kMouth + Vec2{0.05f, -0.11f}, {0.11f, 0.06f}) & opening;
    c.Fill(tongue, Color::Hex(0xd9546e));
    // Fangs hang from the lip.
    Shape teeth;
    const float top = kMouth.y + 0.03f;
    for (int i = 0; i < 4; ++i) {
        const float x = kMouth.x - 0.16f + 0.085f * static_cast<float>(i);
        const float h = (i == 0 || i == 3) ? 0.06f : 0.08f;
        teeth |= Shape::Polygon({{x, top}, {x + 0.07f, top}, {x + 0.035f, top - h}});
    }
    Style tooth = Brush::Solid(palette::kLabWhite);
    tooth.outlineWidth = 0.012f;
    tooth.shadowWidth = 0.02f;
    c.Draw(teeth & opening.Inflated(0.02f), tooth);
}

void PaintEnemyLeg(Canvas& c, Color tint) {
    PaintLegWithClaws(c, tint, 1.0f);
}

void PaintUsdBody(Canvas& c, Color tint) {
    const Shape body = UsdBodyShape();
    Style s = TintStyle(tint);
    s.shadow = 0.36f;
    s.shadowWidth = 0.18f;
    s.highlightWidth = 0.07f;
    c.Draw(body, s);
    BodyDetails(c, body, tint, 23);
    // Ridges across the hump.
    for (int i = 0; i < 3; ++i) {
        const float a = 1.15f - 0.42f * static_cast<float>(i);
        const Vec2 at = Vec2{0.18f, 0.20f} + Vec2{std::cos(a), std::sin(a)} * 0.30f;
        const Shape ridge = Shape::Arc(at, 0.1f, 0.025f, 200.0f + 30.0f * i, 90.0f);
        c.Fill(ridge, Brush::Shade(palette::kTintBase * tint, -0.3f));
    }
}

void PaintUsdSpikes(Canvas& c, Color tint) {
    // Curved horns along the back, no knobs: the wall attacker looks rougher.
    Shape horns;
    for (int i = 0; i < 7; ++i) {
        const float deg = 18.0f + 24.0f * static_cast<float>(i);
        const float len = (i == 2 || i == 3) ? 0.42f : 0.32f;
        const Shape horn = Shape::Capsule({0.0f, 0.40f}, {0.06f, 0.40f + len}, 0.10f, 0.018f);
        horns |= horn.Rotated(deg - 90.0f).Translated({0.14f, 0.08f});
    }
    Style s = TintStyle(tint);
    s.shadowWidth = 0.05f;
    s.highlightWidth = 0.025f;
    c.Draw(horns, s);
}

void PaintUsdArm(Canvas& c, Color tint) {
    const Shape upper = Shape::Capsule({0.0f, 0.0f}, {0.0f, -0.44f}, 0.14f, 0.12f);
    const Shape fist = Shape::Circle({0.0f, -0.60f}, 0.19f)
                           .SmoothUnion(Shape::Circle({-0.09f, -0.66f}, 0.12f), 0.08f)
                           .SmoothUnion(Shape::Circle({0.09f, -0.66f}, 0.12f), 0.08f);
    Style s = TintStyle(tint);
    s.shadowWidth = 0.09f;
    c.Draw(upper.SmoothUnion(fist, 0.12f), s);
    // Knuckles and claws.
    const Style knuckle = Brush::Detail(Brush::Shade(palette::kTintBase * tint, -0.3f));
    for (float x : {-0.09f, 0.0f, 0.09f})
        c.Draw(Shape::Arc({x, -0.70f}, 0.05f, 0.018f, 200.0f, 140.0f), knuckle);
    Shape claws;
    for (float x : {-0.11f, 0.0f, 0.11f})
        claws |= Shape::Capsule({x, -0.72f}, {x - 0.02f, -0.82f}, 0.035f, 0.008f);
    c.Draw(claws, Brush::Solid(Color::Hex(0x3a3540)).Outline(0.015f));
}

void PaintUsdLeg(Canvas& c, Color tint) {
    PaintLegWithClaws(c, tint, 1.25f);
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
    PaintEnemyEyes(torso, secondary);
    PaintEnemyMouth(torso);
}

}  // namespace art
