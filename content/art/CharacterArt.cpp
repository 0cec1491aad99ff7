// The player character, a lab security officer facing right, in separate parts that an
// animation poses. Skin (head, hand) and hair are tinted at run time and painted light grey;
// the outfit keeps its colours: a navy suit, a dark vest with a hazard-yellow band, boots.

#include "content/art/Brush.h"
#include "content/art/Painters.h"
#include "content/art/Palette.h"
#include "content/art/Rig.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

Style Cloth(Color color) {
    Style s = Brush::Solid(color);
    s.shadow = 0.32f;
    s.shadowWidth = 0.07f;
    s.highlight = 0.22f;
    s.highlightWidth = 0.035f;
    return s;
}

Style Skin() {
    Style s = Brush::Tintable();
    s.shadowWidth = 0.07f;
    s.highlightWidth = 0.035f;
    return s;
}

}  // namespace

void PaintTorso(Canvas& c) {
    // From the belt up to the shoulders, the chest (front) on the right.
    const Shape torso = Shape::Polygon({{-0.20f, -0.06f},
                                        {0.20f, -0.06f},
                                        {0.25f, 0.40f},
                                        {0.22f, 0.78f},
                                        {-0.20f, 0.80f},
                                        {-0.25f, 0.40f}})
                            .Inflated(0.07f);
    c.Draw(torso, Cloth(palette::kSuit));
    // The vest over the chest and back, with a reflective band and a pocket.
    const Shape vest = torso.Inflated(-0.035f) & Shape::RoundedBox({0.0f, 0.34f}, {0.4f, 0.34f});
    c.Draw(vest, Cloth(palette::kVest).Outline(0.02f));
    const Shape band = vest & Shape::RoundedBox({0.0f, 0.42f}, {0.5f, 0.045f});
    c.Draw(band, Brush::Solid(palette::kHazard).Outline(0.015f).Shade(0.25f, 0.03f));
    c.Draw(Shape::RoundedBox({0.14f, 0.20f}, {0.075f, 0.07f}, 0.02f),
           Cloth(Brush::Shade(palette::kVest, 0.12f)).Outline(0.015f));
    c.Draw(Shape::RoundedBox({0.14f, 0.255f}, {0.085f, 0.02f}, 0.01f),
           Cloth(Brush::Shade(palette::kVest, 0.2f)).Outline(0.012f));
    // The badge on the chest.
    c.Draw(Shape::Star({0.17f, 0.60f}, 0.025f, 0.05f, 5),
           Brush::Solid(palette::kHazard).Outline(0.012f));
    // Collar and belt.
    c.Draw(Shape::RoundedBox({0.02f, 0.86f}, {0.16f, 0.05f}, 0.04f), Cloth(palette::kSuitDark));
    c.Draw(torso & Shape::RoundedBox({0.0f, -0.02f}, {0.5f, 0.06f}), Cloth(Color::Hex(0x1f2229)));
    c.Draw(Shape::RoundedBox({0.12f, -0.02f}, {0.055f, 0.045f}, 0.015f),
           Brush::Metal(Color::Hex(0xb8bfc9), 0.03f, -0.07f).Outline(0.015f));
}

void PaintHead(Canvas& c) {
    const Vec2 h = rig::kHeadCentre;
    const float r = rig::kHeadRadius;
    // Neck, ear, then the head with a fuller jaw and the nose in profile.
    c.Draw(Shape::Capsule({-0.01f, 0.0f}, {0.02f, 0.14f}, 0.10f), Skin());
    const Shape skull =
        Shape::Circle(h, r)
            .SmoothUnion(Shape::Ellipse(h + Vec2{0.07f, -0.16f}, {0.22f, 0.16f}), 0.10f)
            .SmoothUnion(Shape::Circle(h + Vec2{0.31f, -0.02f}, 0.05f), 0.06f);
    c.Draw(skull, Skin().Shade(0.28f, 0.10f));
    const Shape ear = Shape::Ellipse(h + Vec2{-0.09f, -0.02f}, {0.065f, 0.085f});
    c.Draw(ear, Skin().Outline(0.022f));
    c.Draw(Shape::Arc(h + Vec2{-0.09f, -0.02f}, 0.035f, 0.018f, 300.0f, 200.0f),
           Brush::Detail(Brush::Shade(palette::kTintBase, -0.35f)));
    // Eye, brow, mouth.
    const Vec2 eye = h + Vec2{0.17f, 0.05f};
    c.Fill(Shape::Ellipse(eye, {0.038f, 0.055f}), palette::kInk);
    c.Fill(Shape::Circle(eye + Vec2{0.01f, 0.02f}, 0.013f), palette::kWhite);
    c.Fill(Shape::Capsule(eye + Vec2{-0.05f, 0.10f}, eye + Vec2{0.06f, 0.09f}, 0.022f, 0.018f),
           palette::kInk);
    c.Fill(Shape::Arc(h + Vec2{0.18f, -0.17f}, 0.06f, 0.022f, 200.0f, 80.0f), palette::kInk);
    // A little colour on the cheek (tinted with the skin).
    c.Fill(Shape::Circle(h + Vec2{0.12f, -0.08f}, 0.05f), Color{0.75f, 0.75f, 0.75f, 0.35f}, 0.04f);
}

void PaintHair(Canvas& c) {
    const Vec2 h = rig::kHeadCentre;
    // A cap of hair over the crown and the back of the head, cut by the line from the brow to
    // the nape, with a few tufts over the forehead.
    const Shape mass = Shape::Circle(h + Vec2{-0.025f, 0.035f}, 0.35f) &
                       Shape::HalfPlane(h + Vec2{0.0f, 0.02f}, Vec2{0.45f, -1.0f});
    const Shape back = Shape::Ellipse(h + Vec2{-0.17f, -0.04f}, {0.17f, 0.24f}) &
                       Shape::HalfPlane(h + Vec2{-0.05f, 0.0f}, {1.0f, 0.25f});
    Shape tufts;
    for (int i = 0; i < 4; ++i) {
        const Vec2 root = h + Vec2{0.22f - 0.09f * static_cast<float>(i), 0.24f + 0.02f * i};
        tufts |= Shape::Capsule(root, root + Vec2{0.13f, 0.03f - 0.01f * i}, 0.06f, 0.012f);
    }
    const Shape hair = mass.SmoothUnion(back, 0.08f).SmoothUnion(tufts, 0.04f);
    Style s = Brush::Tintable();
    s.shadowWidth = 0.08f;
    c.Draw(hair, s);
    // Strands.
    const Style strand = Brush::Detail(Brush::Shade(palette::kTintBase, -0.32f));
    for (int i = 0; i < 3; ++i) {
        const float a = 95.0f + 28.0f * static_cast<float>(i);
        c.Draw(Shape::Arc(h + Vec2{0.05f, -0.06f}, 0.30f, 0.016f, a, 16.0f) & hair.Inflated(-0.03f),
               strand);
    }
}

void PaintUpperArm(Canvas& c) {
    const float len = rig::kUpperArmLength;
    c.Draw(Shape::Capsule({0.0f, 0.0f}, {0.0f, -len}, 0.105f, 0.088f), Cloth(palette::kSuit));
    // A shoulder pad.
    const Shape pad = Shape::Ellipse({0.0f, -0.02f}, {0.125f, 0.11f}) &
                      Shape::HalfPlane({0.0f, -0.06f}, {0.0f, -1.0f});
    c.Draw(pad, Cloth(palette::kVest).Outline(0.02f));
}

void PaintLowerArm(Canvas& c) {
    const float len = rig::kLowerArmLength;
    c.Draw(Shape::Capsule({0.0f, 0.0f}, {0.0f, -len}, 0.088f, 0.072f), Cloth(palette::kSuit));
    c.Draw(Shape::RoundedBox({0.0f, -len + 0.03f}, {0.085f, 0.045f}, 0.03f),
           Cloth(palette::kSuitDark).Outline(0.02f));
}

void PaintHand(Canvas& c) {
    const Vec2 palm = rig::kPalm;
    const Shape fist = Shape::RoundedBox(palm, {0.075f, 0.085f}, 0.06f)
                           .SmoothUnion(Shape::Circle({0.0f, -0.01f}, 0.06f), 0.05f);
    c.Draw(fist, Skin());
    // Thumb and the line of the fingers.
    c.Draw(Shape::Capsule(palm + Vec2{0.04f, 0.04f}, palm + Vec2{0.085f, -0.02f}, 0.032f, 0.028f),
           Skin().Outline(0.018f));
    const Style line = Brush::Detail(Brush::Shade(palette::kTintBase, -0.35f));
    for (int i = 0; i < 2; ++i) {
        const float y = palm.y - 0.025f - 0.04f * static_cast<float>(i);
        c.Draw(Shape::Capsule({palm.x - 0.05f, y}, {palm.x + 0.02f, y}, 0.008f), line);
    }
}

void PaintLeg(Canvas& c) {
    const float len = rig::kLegLength;
    c.Draw(Shape::Capsule({0.0f, 0.0f}, {0.0f, -len}, 0.13f, 0.10f), Cloth(palette::kSuit));
    // Knee pad and a side pocket.
    c.Draw(Shape::RoundedBox({0.03f, -0.48f}, {0.10f, 0.085f}, 0.05f),
           Cloth(palette::kVest).Outline(0.02f));
    c.Draw(Shape::RoundedBox({-0.04f, -0.24f}, {0.07f, 0.09f}, 0.025f),
           Cloth(palette::kSuitDark).Outline(0.018f));
}

void PaintShoe(Canvas& c) {
    const float a = rig::kAnkleHeight;
    // A boot from the heel to the rounded toe, the sole below.
    const Shape upper = Shape::Polygon({{-0.11f, -a + 0.05f},
                                        {0.24f, -a + 0.05f},
                                        {0.22f, -a + 0.12f},
                                        {0.08f, -a + 0.15f},
                                        {0.07f, 0.06f},
                                        {-0.10f, 0.06f}})
                            .Inflated(0.035f);
    c.Draw(upper, Cloth(palette::kBoot));
    const Shape sole = Shape::RoundedBox({0.065f, -a + 0.015f}, {0.22f, 0.03f}, 0.02f);
    c.Draw(sole, Cloth(Color::Hex(0x15161b)).Outline(0.025f));
    // Laces.
    for (int i = 0; i < 3; ++i) {
        const float x = 0.02f + 0.05f * static_cast<float>(i);
        c.Draw(Shape::Capsule({x, -a + 0.16f - 0.025f * i}, {x + 0.04f, -a + 0.14f - 0.025f * i},
                              0.01f),
               Brush::Detail(Color::Hex(0x8a8f99)));
    }
}

}  // namespace art
