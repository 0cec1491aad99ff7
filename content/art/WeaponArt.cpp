// The weapons, level and pointing right, drawn around the grip that the hand holds; the
// muzzles are where content/art/Rig.h says.

#include "content/art/Brush.h"
#include "content/art/Painters.h"
#include "content/art/Palette.h"
#include "content/art/Rig.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

// `top` and `bottom` are heights in the weapon's own coordinates. Callers pass roughly the upper
// and lower edges of the part being painted, so a part that moves needs them changed too. The
// rifle's receiver, centred at y = 0.08 with half height 0.085, spans -0.005 to 0.165 and passes
// 0.17 and -0.01.
Style Gun(Color color, float top, float bottom) {
    Style s = Brush::Metal(color, top, bottom);
    s.outlineWidth = 0.025f;
    return s;
}

// The shaded crescent is kept to 0.04 because the wooden parts are slim: the shotgun's pump is
// 0.11 high, and Style's default width of 0.10 would take up nearly all of it.
Style Wood() {
    Style s = Brush::Solid(palette::kWood);
    s.outlineWidth = 0.025f;
    s.shadowWidth = 0.04f;
    return s;
}

// Splits the span into `count` equal cells and centres one slot in each. For the rifle, 0.40 to
// 0.72 with 5 slots gives a step of 0.064, a first centre at x = 0.432 and slots about 0.036 wide.
// The part beneath has to be drawn first, or it would cover the slots. A `count` of zero paints
// nothing.
void Vents(Canvas& c, float from, float to, float y, int count) {
    const float step = (to - from) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float x = from + step * (static_cast<float>(i) + 0.5f);
        c.Fill(Shape::RoundedBox({x, y}, {step * 0.28f, 0.022f}, 0.01f), palette::kGunDark);
    }
}

// A grip that leans back as it goes down, its top around the origin.
Shape Grip(float depth) {
    // Inflating rounds the corners but also pushes the edges out by 0.02, so a depth of 0.20 ends
    // at y = -0.22 and the top lies at 0.07.
    return Shape::Polygon({{-0.07f, 0.05f}, {0.06f, 0.05f}, {0.02f, -depth}, {-0.12f, -depth}})
        .Inflated(0.02f);
}

// A sweep of 180 degrees counter-clockwise from 180 is the lower half of the circle. The trigger's
// tip reaches 0.04 + 0.012 = 0.052 below `at`, past the rim's inner edge at 0.055 - 0.011 = 0.044,
// so the union is one connected shape with a single outline.
Shape TriggerGuard(Vec2 at) {
    return Shape::Arc(at, 0.055f, 0.022f, 180.0f, 180.0f) |
           Shape::Capsule(at + Vec2{0.015f, 0.0f}, at + Vec2{0.0f, -0.04f}, 0.012f);
}

}  // namespace

void PaintPistol(Canvas& c) {
    const Vec2 muzzle = rig::kPistol.muzzle;
    c.Draw(Grip(0.20f), Gun(palette::kGunDark, 0.05f, -0.2f));
    c.Draw(TriggerGuard({0.10f, 0.0f}), Gun(palette::kGunDark, 0.05f, -0.05f));
    // The slide's height follows the rig, but its shading heights are literals, 0.13 apart like
    // the slide's own 2 x 0.065. Moving the muzzle up or down means changing them as well.
    const Shape slide = Shape::RoundedBox({0.17f, muzzle.y}, {0.29f, 0.065f}, 0.025f);
    c.Draw(slide, Gun(palette::kGunMetal, 0.17f, 0.04f));
    // Serrations, the sights and the muzzle's bore.
    for (int i = 0; i < 4; ++i)
        c.Fill(Shape::RoundedBox({-0.05f + 0.03f * i, muzzle.y + 0.005f}, {0.007f, 0.04f}, 0.005f),
               palette::kGunDark);
    // The block spans 0.06 to 0.10 above the muzzle line and the slide's top is at 0.065, so its
    // foot overlaps the slide and leaves no gap.
    c.Draw(Shape::RoundedBox({0.41f, muzzle.y + 0.08f}, {0.02f, 0.02f}, 0.008f),
           Gun(palette::kGunDark, 0.2f, 0.17f));
    c.Fill(Shape::Circle({muzzle.x - 0.012f, muzzle.y}, 0.018f), Color::Hex(0x0c0d10));
    Brush::Gloss(c, {0.15f, muzzle.y + 0.035f}, {0.18f, 0.012f}, 0.0f, 0.45f);
}

// Parts are painted back to front, so the order of the calls decides what hides what. Only the
// muzzle's height is read from the rig; the x positions are literals, and a change to the rig's
// muzzle.x needs the barrel and brake moved by hand.
void PaintRifle(Canvas& c) {
    const Vec2 muzzle = rig::kRifle.muzzle;
    // Stock, grip and the curved magazine behind the body.
    const Shape stock =
        Shape::Polygon(
            {{-0.56f, -0.10f}, {-0.56f, 0.12f}, {-0.12f, 0.15f}, {-0.12f, 0.0f}, {-0.40f, -0.05f}})
            .Inflated(0.02f);
    c.Draw(stock, Gun(palette::kGunDark, 0.15f, -0.1f));
    c.Draw(Shape::RoundedBox({-0.53f, 0.01f}, {0.03f, 0.12f}, 0.02f),
           Gun(Color::Hex(0x15171c), 0.13f, -0.11f));
    c.Draw(Grip(0.20f), Gun(palette::kGunDark, 0.05f, -0.2f));
    const Shape magazine =
        Shape::Polygon({{0.12f, 0.02f}, {0.26f, 0.02f}, {0.30f, -0.26f}, {0.17f, -0.29f}})
            .Inflated(0.015f);
    c.Draw(magazine, Gun(palette::kGunMetal, 0.02f, -0.29f));
    c.Draw(TriggerGuard({0.08f, -0.01f}), Gun(palette::kGunDark, 0.05f, -0.05f));
    // Receiver, handguard, barrel and muzzle brake.
    const Shape barrel = Shape::RoundedBox({0.88f, muzzle.y}, {0.13f, 0.025f}, 0.01f);
    c.Draw(barrel, Gun(palette::kGunMetal, muzzle.y + 0.03f, muzzle.y - 0.03f));
    c.Draw(Shape::RoundedBox({0.985f, muzzle.y}, {0.04f, 0.045f}, 0.012f),
           Gun(palette::kGunDark, muzzle.y + 0.05f, muzzle.y - 0.05f));
    // Drawn after the stock, magazine and barrel to hide their joints: the stock's front edge lies
    // at x = -0.10 once inflated, inside the receiver, which starts at -0.16.
    const Shape receiver = Shape::RoundedBox({0.12f, 0.08f}, {0.28f, 0.085f}, 0.03f);
    c.Draw(receiver, Gun(palette::kGunMetal, 0.17f, -0.01f));
    // Spans x = 0.36 to 0.76, overlapping the receiver's front end at 0.40 and the barrel's rear
    // end at 0.75, so both seams stay closed.
    const Shape guard = Shape::RoundedBox({0.56f, 0.08f}, {0.20f, 0.07f}, 0.035f);
    c.Draw(guard, Gun(palette::kGunDark, 0.15f, 0.01f));
    Vents(c, 0.40f, 0.72f, 0.085f, 5);
    // The sight rail and a red-dot sight.
    c.Draw(Shape::RoundedBox({0.14f, 0.18f}, {0.22f, 0.02f}, 0.01f),
           Gun(palette::kGunDark, 0.2f, 0.16f));
    c.Draw(Shape::RoundedBox({0.12f, 0.235f}, {0.09f, 0.045f}, 0.03f),
           Gun(palette::kGunMetal, 0.28f, 0.19f));
    c.Fill(Shape::Circle({0.205f, 0.235f}, 0.022f), palette::kAlarm);
    // The hazard-yellow mark of the lab's armoury.
    c.Draw(Shape::RoundedBox({-0.02f, 0.08f}, {0.05f, 0.035f}, 0.01f),
           Brush::Solid(palette::kHazard).Outline(0.012f));
    Brush::Gloss(c, {0.12f, 0.14f}, {0.22f, 0.012f}, 0.0f, 0.4f);
    Brush::Gloss(c, {0.56f, 0.125f}, {0.15f, 0.01f}, 0.0f, 0.35f);
}

void PaintShotgun(Canvas& c) {
    const Vec2 muzzle = rig::kShotgun.muzzle;
    const Shape stock =
        Shape::Polygon(
            {{-0.60f, -0.12f}, {-0.60f, 0.10f}, {-0.10f, 0.12f}, {-0.08f, 0.0f}, {-0.30f, -0.04f}})
            .Inflated(0.025f);
    c.Draw(stock, Wood());
    c.Draw(Shape::RoundedBox({-0.585f, -0.01f}, {0.035f, 0.12f}, 0.02f),
           Gun(Color::Hex(0x15171c), 0.12f, -0.13f));
    c.Draw(Grip(0.17f), Wood());
    c.Draw(TriggerGuard({0.06f, -0.01f}), Gun(palette::kGunDark, 0.05f, -0.05f));
    // Barrel over the magazine tube, then the pump.
    c.Draw(Shape::RoundedBox({0.58f, 0.035f}, {0.30f, 0.03f}, 0.02f),
           Gun(palette::kGunDark, 0.065f, 0.005f));
    c.Draw(Shape::RoundedBox({0.62f, muzzle.y}, {0.35f, 0.035f}, 0.015f),
           Gun(palette::kGunMetal, muzzle.y + 0.035f, muzzle.y - 0.035f));
    c.Draw(Shape::RoundedBox({0.94f, muzzle.y}, {0.025f, 0.045f}, 0.01f),
           Gun(palette::kGunDark, muzzle.y + 0.045f, muzzle.y - 0.045f));
    // Its front edge at x = 0.29 covers the rear ends of the barrel (0.27) and the magazine tube
    // (0.28), which is why it follows them.
    const Shape receiver = Shape::RoundedBox({0.09f, 0.06f}, {0.20f, 0.08f}, 0.03f);
    c.Draw(receiver, Gun(palette::kGunMetal, 0.14f, -0.02f));
    const Shape pump = Shape::RoundedBox({0.50f, 0.03f}, {0.14f, 0.055f}, 0.035f);
    c.Draw(pump, Wood());
    // Grooves at x = 0.40 to 0.60 in steps of 0.05, centred on the pump's middle at 0.50; a pump
    // that moves must take them along.
    for (int i = 0; i < 5; ++i)
        c.Fill(Shape::RoundedBox({0.40f + 0.05f * i, 0.03f}, {0.008f, 0.035f}, 0.006f),
               Brush::Shade(palette::kWood, -0.35f));
    // The bead's lowest point is 0.05 - 0.015 = 0.035 above the muzzle line, exactly the barrel's
    // half height, so it rests on the barrel.
    c.Draw(Shape::Circle({0.88f, muzzle.y + 0.05f}, 0.015f), Gun(palette::kGunDark, 0.17f, 0.13f));
    Brush::Gloss(c, {0.08f, 0.11f}, {0.15f, 0.012f}, 0.0f, 0.4f);
    Brush::Gloss(c, {0.62f, muzzle.y + 0.015f}, {0.28f, 0.008f}, 0.0f, 0.4f);
}

void PaintFlamethrower(Canvas& c) {
    const Vec2 muzzle = rig::kFlamethrower.muzzle;
    c.Draw(Grip(0.19f), Gun(palette::kGunDark, 0.05f, -0.2f));
    // The fuel tank under the body, with its hazard band.
    const Shape tank = Shape::Capsule({-0.22f, -0.17f}, {0.30f, -0.17f}, 0.12f);
    Style tankStyle = Brush::Solid(palette::kAlarm);
    tankStyle.outlineWidth = 0.025f;
    tankStyle.shadowWidth = 0.06f;
    c.Draw(tank, tankStyle);
    // The box is taller than the tank, so the tank's curve trims the band above and below while
    // the box sets its sides at x = -0.03 and 0.11. Shrinking the tank by 0.01 first keeps the
    // band off its edge.
    c.Fill(tank.Inflated(-0.01f) & Shape::RoundedBox({0.04f, -0.17f}, {0.07f, 0.2f}),
           Brush::Hazard(0.06f));
    Brush::Gloss(c, {-0.05f, -0.10f}, {0.2f, 0.02f}, 0.0f, 0.5f);
    c.Draw(Shape::Ring({0.34f, -0.12f}, 0.04f, 0.02f), Gun(palette::kGunDark, 0.0f, -0.2f));
    // The hose from the tank to the nozzle.
    c.Draw(
        Shape::Arc({0.55f, -0.12f}, 0.16f, 0.035f, 200.0f, 110.0f).Rotated(180.0f, {0.55f, -0.12f}),
        Gun(Color::Hex(0x202329), 0.05f, -0.3f));
    // Body, front grip and the flared nozzle.
    const Shape body = Shape::RoundedBox({0.18f, 0.06f}, {0.48f, 0.075f}, 0.04f);
    // Covers the hose's crown at y = -0.12 + 0.16 = 0.04, so the hose appears to come out from
    // behind the body. It has to stay after the hose.
    c.Draw(body, Gun(palette::kGunMetal, 0.14f, -0.02f));
    c.Draw(Shape::RoundedBox({0.44f, -0.06f}, {0.035f, 0.09f}, 0.025f),
           Gun(palette::kGunDark, 0.02f, -0.15f));
    // The rear edge is fixed at the body's front end, x = 0.18 + 0.48 = 0.66, while the front edge
    // follows the rig. A new muzzle.x therefore stretches the nozzle instead of moving it.
    const Shape nozzle = Shape::Polygon({{0.66f, muzzle.y - 0.05f},
                                         {0.66f, muzzle.y + 0.05f},
                                         {muzzle.x, muzzle.y + 0.08f},
                                         {muzzle.x, muzzle.y - 0.08f}})
                             .Inflated(0.01f);
    c.Draw(nozzle, Gun(palette::kGunDark, muzzle.y + 0.09f, muzzle.y - 0.09f));
    Vents(c, 0.0f, 0.5f, 0.06f, 5);
    // The pilot light at the muzzle.
    Brush::Glow(c, {muzzle.x - 0.02f, muzzle.y - 0.10f}, 0.07f, Color::Hex(0x6cc8ff), 0.9f);
    c.Fill(Shape::Circle({muzzle.x - 0.02f, muzzle.y - 0.10f}, 0.018f), Color::Hex(0xdff4ff));
    Brush::Gloss(c, {0.15f, 0.11f}, {0.3f, 0.012f}, 0.0f, 0.4f);
}

// The ring, fuze and lever are drawn before the body so that it overlaps them: the fuze reaches
// down to y = 0.075, below the body's top at 0.10.
void PaintGrenade(Canvas& c) {
    // An olive body with grooves, the fuze on top with its lever and ring.
    const Shape body = Shape::Ellipse({0.0f, -0.03f}, {0.11f, 0.13f});
    Style s = Brush::Solid(Color::Hex(0x5f7a3a));
    s.outlineWidth = 0.022f;
    s.shadowWidth = 0.05f;
    s.highlightWidth = 0.03f;
    c.Draw(Shape::Ring({0.10f, 0.13f}, 0.04f, 0.014f), Gun(Color::Hex(0xb8bfc9), 0.18f, 0.08f));
    c.Draw(Shape::RoundedBox({0.0f, 0.115f}, {0.05f, 0.04f}, 0.015f),
           Gun(Color::Hex(0x9aa1ab), 0.16f, 0.07f));
    c.Draw(Shape::Capsule({0.03f, 0.14f}, {0.10f, -0.02f}, 0.018f, 0.014f),
           Gun(Color::Hex(0x9aa1ab), 0.16f, -0.02f));
    c.Draw(body, s);
    const Style groove = Brush::Detail(Color::Hex(0x3f5226));
    // Both bars are 0.4 long, more than the body in either direction, so the intersection ends
    // them along the body's curve.
    c.Draw(body.Inflated(-0.005f) & Shape::RoundedBox({0.0f, -0.03f}, {0.2f, 0.008f}), groove);
    c.Draw(body.Inflated(-0.005f) & Shape::RoundedBox({0.0f, -0.03f}, {0.008f, 0.2f}), groove);
    Brush::Gloss(c, {-0.04f, 0.03f}, {0.035f, 0.02f}, 40.0f, 0.6f);
}

}  // namespace art
