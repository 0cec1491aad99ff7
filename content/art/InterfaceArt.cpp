// The interface, painted in canvas pixels at the size it is shown on a 1080-pixel-high
// canvas, centred on the sprite. Outlines are 3 to 4 pixels like the world art's. The generic
// button and the badge are light grey so that widgets can tint them; the rest keep colours.

#include <cmath>
#include <vector>

#include "content/art/Brush.h"
#include "content/art/Painters.h"
#include "content/art/Palette.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

// World styles are in units of 100 pixels.
Style Px(const Style& s) {
    // Widths set on the result afterwards, such as an outlineWidth of 4, are already in pixels, so
    // they are assigned after this call; set before it, they would be scaled as well.
    return s.Sized(100.0f);
}

// One number gives both the fall and the softness: a drop of 5 lowers the shadow 5 pixels and
// softens it by 8. Painting goes back to front, so call this before drawing the shape or the
// shadow lies over it.
void DropShadow(Canvas& c, const Shape& shape, float drop) {
    c.Fill(shape.Translated({0.0f, -drop}), Color{0.0f, 0.0f, 0.0f, 0.35f}, drop * 1.6f);
}

Shape HeartShape(float s) {
    const Shape lobes = Shape::Circle({-0.48f * s, 0.22f * s}, 0.52f * s) |
                        Shape::Circle({0.48f * s, 0.22f * s}, 0.52f * s);
    // The triangle's flat top lies inside the lobes, and its corners stop at 0.95 of `s`, just
    // within their width, so they don't stick out at the sides.
    const Shape point =
        Shape::Polygon({{-0.95f * s, 0.05f * s}, {0.95f * s, 0.05f * s}, {0.0f, -0.92f * s}});
    return lobes.SmoothUnion(point, 0.25f * s);
}

// A tintable button: drop shadow, dark outline, a mid-grey rim and a lighter face lit from
// the top left, a gloss across the top. `size` is the button's smaller side.
void ButtonFace(Canvas& c, const Shape& outer, float rim, float size) {
    // Shadow, shading and highlight grow with `size`, so buttons of different sizes look equally
    // thick: the fire button's 280 gives a drop of 11.2 pixels.
    DropShadow(c, outer, size * 0.04f);
    Style base = Px(Brush::Tintable());
    base.fill = Color::Hex(0x9a9a9a);
    base.outlineWidth = 4.0f;
    base.shadowWidth = size * 0.06f;
    base.highlight = 0.25f;
    c.Draw(outer, base);
    // The base already covers the whole button; the smaller face painted over it leaves `rim`
    // pixels of the grey showing all round.
    const Shape face = outer.Inflated(-rim);
    const Bounds b = face.bounds();
    Style top = Px(Brush::Tintable());
    // The light end is the top left corner of the face's bounds. The dark end is 0.4 of the way
    // from x = 0 to the right edge, at the bottom, which expects a button centred on the origin. A
    // face of radius 126 runs from (-126, 126) to (50.4, -126).
    top.fill = Paint::Linear({b.min.x, b.max.y}, {b.max.x * 0.4f, b.min.y}, palette::kWhite,
                             Color::Hex(0xb4b4b4));
    // The base has already drawn the dark outline round the button; a second one here would cut
    // the rim off from the face.
    top.outlineWidth = 0.0f;
    top.shadowWidth = size * 0.08f;
    top.highlightWidth = size * 0.03f;
    c.Draw(face, top);
    // Measuring the gloss from the face's bounds lets round, pill and box buttons share it. A half
    // size of 126 puts it about 15 pixels left of the centre and 69 above it.
    const Vec2 half = b.size() * 0.5f;
    Brush::Gloss(c, {b.centre().x - half.x * 0.12f, b.centre().y + half.y * 0.55f},
                 {half.x * 0.62f, half.y * 0.16f}, 0.0f, 0.45f);
}

// The corner radius equals the smaller half side, so the short ends become half circles whichever
// way the pill lies, and equal sides give a circle.
Shape Pill(Vec2 half) {
    return Shape::RoundedBox({}, half, std::min(half.x, half.y));
}

// A symbol in white with a dark outline, over a soft shadow.
void Symbol(Canvas& c, const Shape& shape, float outline) {
    // Offset and softness are fixed here instead of following the symbol's size, so the large
    // crosshair and the small pause bars seem to float at the same height.
    c.Fill(shape.Translated({0.0f, -3.0f}), Color{0.0f, 0.0f, 0.0f, 0.35f}, 4.0f);
    Style s = Px(Brush::Solid(palette::kWhite));
    s.outlineWidth = outline;
    s.shadowWidth = 5.0f;
    s.highlightWidth = 3.0f;
    c.Draw(shape, s);
}

// The triangle is built pointing along +x and turned about the origin before it is moved, so `tip`
// is where its middle lands, not its point. At size 15 the point lies about 17 pixels ahead of
// `tip`, counting the rounding, and the back about 11 behind. The angle is in degrees.
Shape Arrowhead(Vec2 tip, float angleDeg, float size) {
    const Shape tri =
        Shape::Polygon({{size, 0.0f}, {-size * 0.6f, size * 0.85f}, {-size * 0.6f, -size * 0.85f}});
    return tri.Inflated(size * 0.12f).Rotated(angleDeg).Translated(tip);
}

// Measures are fractions of `s`. Ring, cap and lever are painted before the shell, which then
// hides their lower ends: the cap spans 0.24 to 0.48 of `s` and the shell's top is at 0.34, so the
// cap seems to be set into it.
void GrenadeIcon(Canvas& c, float s) {
    const Shape body = Shape::Ellipse({0.0f, -0.08f * s}, {0.36f * s, 0.42f * s});
    c.Draw(Shape::Ring({0.32f * s, 0.45f * s}, 0.12f * s, 0.06f * s),
           Px(Brush::Metal(Color::Hex(0xc9cfd8), 0.6f * s, 0.3f * s)).Outline(3.0f));
    c.Draw(Shape::RoundedBox({0.0f, 0.36f * s}, {0.17f * s, 0.12f * s}, 0.05f * s),
           Px(Brush::Metal(Color::Hex(0xa8afb9), 0.5f * s, 0.24f * s)).Outline(3.0f));
    c.Draw(Shape::Capsule({0.12f * s, 0.42f * s}, {0.34f * s, -0.05f * s}, 0.06f * s, 0.05f * s),
           Px(Brush::Metal(Color::Hex(0xa8afb9), 0.45f * s, 0.0f)).Outline(3.0f));
    Style shell = Px(Brush::Solid(Color::Hex(0x6a8a3f)));
    shell.outlineWidth = 3.5f;
    shell.shadowWidth = 0.14f * s;
    shell.highlightWidth = 0.08f * s;
    c.Draw(body, shell);
    const Style groove = Brush::Detail(Color::Hex(0x425a24));
    // Both grooves are bars longer than the shell, cut to its outline shrunk by 0.02 of `s`. They
    // follow the curve and stop about 1.4 pixels inside the edge at s = 68, clear of the dark
    // outline. They cross at the shell's centre, 0.08 below the origin.
    c.Draw(body.Inflated(-0.02f * s) & Shape::RoundedBox({0.0f, -0.08f * s}, {s, 0.025f * s}),
           groove);
    c.Draw(body.Inflated(-0.02f * s) & Shape::RoundedBox({0.0f, -0.08f * s}, {0.025f * s, s}),
           groove);
    Brush::Gloss(c, {-0.14f * s, 0.1f * s}, {0.11f * s, 0.06f * s}, 40.0f, 0.6f);
}

// The title's letters in a box 100 units high, from x = 0 to `width`: polylines of strokes,
// an open ring (the C) or a virus (the O).
struct Letter {
    enum class Form { Strokes, OpenRing, Virus };
    // Each inner list is one unbroken line through its points, in order. The ring and the virus
    // leave this empty because PaintLogo builds them from measures of its own.
    std::vector<std::vector<Vec2>> strokes;
    // How far the pen moves on for this letter, before the gap. It is set by hand for each letter,
    // so it has to be changed along with the strokes.
    float width;
    // TitleLetters fills the fields by position, so their order matters; coming last with a
    // default lets the stroke letters leave this one out.
    Form form = Form::Strokes;
};

std::vector<Letter> TitleLetters() {
    // Heights of the strokes' centre lines, not their edges. PaintLogo thickens them by 13 units
    // each way, so 12 to 88 becomes -1 to 101 and fills the 100-unit box.
    const float t = 88.0f, b = 12.0f, m = 50.0f;
    const Letter C{{}, 100.0f, Letter::Form::OpenRing};
    const Letter O{{}, 108.0f, Letter::Form::Virus};
    const Letter N{{{{12, b}, {12, t}, {70, b}, {70, t}}}, 82.0f};
    const Letter T{{{{8, t}, {76, t}}, {{42, t}, {42, b}}}, 84.0f};
    const Letter A{{{{10, b}, {45, t}, {80, b}}, {{24, 40}, {66, 40}}}, 90.0f};
    const Letter I{{{{12, b}, {12, t}}}, 24.0f};
    const Letter M{{{{12, b}, {12, t}, {50, 36}, {88, t}, {88, b}}}, 100.0f};
    const Letter E{{{{70, t}, {12, t}, {12, b}, {70, b}}, {{12, m}, {60, m}}}, 78.0f};
    // The order here is the order of painting from left to right. Repeated letters are copies of
    // the same entry, so a change to N shows in three places and one to T in two.
    return {C, O, N, T, A, I, N, M, E, N, T};
}

}  // namespace

void PaintHeart(Canvas& c) {
    // The shift of 2 nearly centres the heart: its top at 18.5 and its point at -23 become 20.5
    // and -21.
    const Shape heart = HeartShape(25.0f).Translated({0.0f, 2.0f});
    DropShadow(c, heart, 2.0f);
    Style s = Px(Brush::Solid(palette::kAlarm));
    s.shadowWidth = 7.0f;
    s.highlightWidth = 3.5f;
    c.Draw(heart, s);
    Brush::Gloss(c, {-11.0f, 13.0f}, {6.5f, 4.0f}, 35.0f, 0.75f);
}

void PaintHeartEmpty(Canvas& c) {
    // The slot a lost heart leaves: the same outline, dark inside, a faint inner rim.
    const Shape heart = HeartShape(25.0f).Translated({0.0f, 2.0f});
    // Size, position and drop match PaintHeart, so a heart that is lost and swapped for its slot
    // doesn't shift on the screen. Change the two together.
    DropShadow(c, heart, 2.0f);
    Style s = Px(Brush::Solid(Color{0.11f, 0.14f, 0.19f, 0.75f}));
    s.shadow = 0.5f;
    s.shadowWidth = 6.0f;
    s.highlight = 0.35f;
    s.highlightWidth = 4.0f;
    c.Draw(heart, s);
}

void PaintGrenadeIcon(Canvas& c) {
    // 68 is the unit for the icon's proportions, not its height: the shell alone is 2 * 0.42 * 68,
    // about 57 pixels high.
    GrenadeIcon(c, 68.0f);
}

void PaintAmmoIcon(Canvas& c) {
    // Three cartridges side by side.
    for (int i = -1; i <= 1; ++i) {
        // The rims are 14 pixels wide and stand 14.5 apart, so they nearly touch and their
        // outlines merge. A closer step would make each cartridge overlap the one to its left.
        const float x = 14.5f * static_cast<float>(i);
        const Shape tip = Shape::Capsule({x, 2.0f}, {x, 18.0f}, 6.0f, 2.0f);
        const Shape casing = Shape::RoundedBox({x, -10.0f}, {6.0f, 13.0f}, 1.5f);
        const Shape rim = Shape::RoundedBox({x, -23.0f}, {7.0f, 2.5f}, 1.0f);
        // The two heights given to the metal span this piece, from the casing's mouth at 3 to the
        // rim's foot near -26. Casing and rim are joined first so that one outline runs round
        // both.
        c.Draw(casing | rim, Px(Brush::Metal(Color::Hex(0xd9a441), 3.0f, -26.0f)).Outline(3.0f));
        // Painted after the casing, so the bullet's rounded lower end, which reaches y = -4,
        // covers the casing's top edge at y = 3.
        c.Draw(tip, Px(Brush::Metal(Color::Hex(0xc27a4a), 20.0f, 2.0f)).Outline(3.0f));
        Brush::Gloss(c, {x - 2.5f, -6.0f}, {1.5f, 9.0f}, 0.0f, 0.6f);
    }
}

void PaintFireButton(Canvas& c) {
    // Round and large; the widget tints it and writes FIRE across the middle, so the crosshair
    // keeps to the rim: a ring with four ticks pointing in.
    const float r = 140.0f;
    ButtonFace(c, Shape::Circle({}, r), 14.0f, 2.0f * r);
    // The ring's radius is 106.4. The ticks run from 84 to 126 and so cross it, and their rounded
    // ends reach 132, a little onto the button's rim, which begins at 126. The middle stays free
    // for the label.
    Shape cross = Shape::Ring({}, r * 0.76f, 9.0f);
    for (int i = 0; i < 4; ++i) {
        const Vec2 dir = Vec2{1.0f, 0.0f}.Rotated(90.0f * static_cast<float>(i));
        cross |= Shape::Capsule(dir * (r * 0.6f), dir * (r * 0.9f), 6.0f);
    }
    // Ring and ticks are joined before painting, so the outline follows the whole crosshair and no
    // dark lines cross where they meet.
    Symbol(c, cross, 4.0f);
}

void PaintReloadButton(Canvas& c) {
    // A pill that the widget tints and labels RELOAD; two arrows chase each other round the
    // middle, faintly, behind the label.
    const Vec2 half = c.area().size() * 0.5f - Vec2{8.0f, 8.0f};
    ButtonFace(c, Pill(half), 10.0f, 2.0f * half.y);
    const float r = half.y * 0.62f;
    // Each arc is given by its start and its sweep in degrees: 110 + 130 ends at 240, and 290 +
    // 130 ends at 420, which is 60. Those are the two ends the loop below puts arrowheads on, so a
    // change to an arc must be carried over there.
    Shape arrows =
        Shape::Arc({}, r, 12.0f, 110.0f, 130.0f) | Shape::Arc({}, r, 12.0f, 290.0f, 130.0f);
    for (float end : {240.0f, 60.0f}) {
        const float a = end * 3.14159265f / 180.0f;
        // An arc that runs with growing angle leaves its end at a right angle to the radius, hence
        // end + 90: the head at 60 degrees points towards 150. The sine and cosine need radians,
        // Arrowhead needs degrees.
        arrows |= Arrowhead({std::cos(a) * r, std::sin(a) * r}, end + 90.0f, 15.0f);
    }
    // Arcs and heads are filled as one shape. Filled one by one at this low opacity, their
    // overlaps would show as darker patches.
    c.Fill(arrows, Color{0.0f, 0.0f, 0.0f, 0.16f});
}

void PaintUseButton(Canvas& c) {
    // A pill with a striped rim, for the grenade: the widget tints it, puts the grenade icon
    // on its left and USE on its right.
    const Vec2 half = c.area().size() * 0.5f - Vec2{8.0f, 8.0f};
    const Shape outer = Pill(half);
    DropShadow(c, outer, 5.0f);
    Style stripes = Px(Brush::Tintable());
    // The stripes cover the whole pill; the face painted over them below leaves just the border in
    // view.
    stripes.fill = Paint::Stripes({1.0f, 1.0f}, 22.0f, palette::kWhite, Color::Hex(0x3a3a3a));
    stripes.outlineWidth = 4.0f;
    stripes.shadowWidth = 8.0f;
    c.Draw(outer, stripes);
    Style face = Px(Brush::Tintable());
    face.fill =
        Paint::Linear({0.0f, half.y}, {0.0f, -half.y}, palette::kWhite, Color::Hex(0xb0b0b0));
    face.outlineWidth = 3.5f;
    face.shadowWidth = 9.0f;
    face.highlightWidth = 4.0f;
    // Taking 13 from both half sides lets Pill work out a smaller radius for the ends, so the
    // striped border is equally wide along the sides and round the ends.
    c.Draw(Pill(half - Vec2{13.0f, 13.0f}), face);
    Brush::Gloss(c, {0.0f, half.y * 0.45f}, {half.x * 0.6f, half.y * 0.13f}, 0.0f, 0.45f);
}

void PaintSliderTrack(Canvas& c) {
    // The groove the aim handle runs in, with a notch at each lane and arrows at the ends.
    const Bounds a = c.area();
    // The length follows the canvas height with 8 pixels to spare at each end, while the width is
    // fixed. A canvas 600 high gives a half length of 292.
    const float half = a.size().y * 0.5f - 8.0f;
    const float w = 30.0f;
    const Shape track = Shape::RoundedBox({}, {w, half}, w);
    DropShadow(c, track, 3.0f);
    Style s = Px(Brush::Solid(Color{0.11f, 0.14f, 0.19f, 0.85f}));
    // Dark on the left and lighter on the right is the reverse of a raised piece lit from the top
    // left, so the track looks sunk in.
    s.fill = Paint::Linear({-w, 0.0f}, {w, 0.0f}, Color{0.07f, 0.09f, 0.13f, 0.9f},
                           Color{0.2f, 0.25f, 0.33f, 0.85f});
    s.outlineWidth = 4.0f;
    s.shadowWidth = 8.0f;
    c.Draw(track, s);
    c.Fill(Shape::RoundedBox({}, {7.0f, half - 34.0f}, 7.0f), Color{0.02f, 0.03f, 0.05f, 0.9f});
    for (int i = -1; i <= 1; ++i) {
        // The outer notches keep 110 pixels from the ends of the track: with a half length of 292
        // they are at -182, 0 and 182. They show the lanes truly while the handle's resting places
        // use the same spacing.
        const float y = static_cast<float>(i) * (half - 110.0f);
        c.Fill(Shape::Capsule({-w - 22.0f, y}, {-w - 6.0f, y}, 4.0f),
               Color{0.9f, 0.93f, 0.95f, 0.6f});
        c.Fill(Shape::Capsule({w + 6.0f, y}, {w + 22.0f, y}, 4.0f),
               Color{0.9f, 0.93f, 0.95f, 0.6f});
    }
    for (float dir : {1.0f, -1.0f}) {
        // `dir` flips both the triangle's point and its place, so one description serves both
        // ends. The point stops about 20 pixels short of the track's end, with its rounding
        // counted.
        const Shape chevron = Shape::Polygon({{-13.0f, 0.0f}, {13.0f, 0.0f}, {0.0f, 14.0f * dir}})
                                  .Inflated(2.5f)
                                  .Translated({0.0f, dir * (half - 36.0f)});
        c.Fill(chevron, Color{0.95f, 0.75f, 0.4f, 0.9f});
    }
}

void PaintSliderHandle(Canvas& c) {
    // A wide grip that the widget tints: light, with ridges across it.
    const Vec2 half = c.area().size() * 0.5f - Vec2{8.0f, 10.0f};
    // The corner radius is 0.55 of the half height, which leaves a short straight piece at the
    // sides, unlike the pills.
    ButtonFace(c, Shape::RoundedBox({}, half, half.y * 0.55f), 9.0f, 2.0f * half.y);
    for (int i = -1; i <= 1; ++i) {
        const float y = 13.0f * static_cast<float>(i);
        c.Draw(Shape::Capsule({-half.x * 0.45f, y}, {half.x * 0.45f, y}, 3.5f),
               Brush::Detail(Color{0.35f, 0.35f, 0.35f, 0.9f}));
        // y grows upwards, so this light line lies along the lower edge of the dark one, whose
        // radius is also 3.5. It catches the light from above and gives the mark depth; it has to
        // be painted second or the dark line would cover half of it.
        c.Fill(Shape::Capsule({-half.x * 0.45f, y - 3.5f}, {half.x * 0.45f, y - 3.5f}, 1.5f),
               Color{1.0f, 1.0f, 1.0f, 0.7f});
    }
}

void PaintPanel(Canvas& c) {
    const Vec2 half = c.area().size() * 0.5f - Vec2{10.0f, 10.0f};
    const Shape panel = Shape::RoundedBox({}, half, 30.0f);
    DropShadow(c, panel, 6.0f);
    Style s = Px(Brush::Solid(palette::kSteel));
    s.fill = Paint::Linear({0.0f, half.y}, {0.0f, -half.y}, Color{0.20f, 0.25f, 0.34f, 0.97f},
                           Color{0.10f, 0.13f, 0.18f, 0.97f});
    s.outlineWidth = 4.0f;
    s.shadowWidth = 10.0f;
    s.highlight = 0.15f;
    s.highlightWidth = 5.0f;
    c.Draw(panel, s);
    // Onion hollows the shrunken panel into a thin line that follows the border 12 pixels in,
    // rounded corners included.
    c.Fill(panel.Inflated(-12.0f).Onion(3.0f), Color{0.45f, 0.53f, 0.66f, 0.5f});
    // The signs pick the four corners. 30 pixels in from both sides is the centre of the corner's
    // rounding, so each bolt is equally far from the whole curve, and its radius of 7 keeps it
    // clear of the line at 12.
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            Brush::Bolt(c, {x * (half.x - 30.0f), y * (half.y - 30.0f)}, 7.0f);
}

void PaintButton(Canvas& c) {
    const Vec2 half = c.area().size() * 0.5f - Vec2{8.0f, 10.0f};
    // The button sits 2 pixels above the centre, which turns the 10-pixel margins into 8 above and
    // 12 below, where the shadow falls.
    const Shape button = Shape::RoundedBox({0.0f, 2.0f}, half, half.y * 0.6f);
    DropShadow(c, button, 5.0f);
    Style s = Px(Brush::Tintable());
    s.fill = Paint::Linear({0.0f, half.y}, {0.0f, -half.y}, palette::kWhite, Color::Hex(0xc4c4c4));
    s.outlineWidth = 4.0f;
    s.shadowWidth = 9.0f;
    c.Draw(button, s);
    Brush::Gloss(c, {0.0f, half.y * 0.5f}, {half.x * 0.8f, half.y * 0.18f}, 0.0f, 0.45f);
}

void PaintPause(Canvas& c) {
    const float r = 36.0f;
    const Shape disc = Shape::Circle({}, r);
    DropShadow(c, disc, 3.0f);
    Style s = Px(Brush::Solid(Color{0.11f, 0.14f, 0.19f, 0.8f}));
    s.outlineWidth = 3.5f;
    c.Draw(disc, s);
    // The bars leave 7 pixels between them, from -3.5 to 3.5, which the 3-pixel outlines must fit
    // into. Joining them first gives them one shadow and one outline pass.
    const Shape bars = Shape::RoundedBox({-8.5f, 0.0f}, {5.0f, 15.0f}, 2.5f) |
                       Shape::RoundedBox({8.5f, 0.0f}, {5.0f, 15.0f}, 2.5f);
    Symbol(c, bars, 3.0f);
}

void PaintCoin(Canvas& c) {
    // A Quib-Quib: a gold coin with a Q.
    const float r = 28.0f;
    const Shape coin = Shape::Circle({}, r);
    DropShadow(c, coin, 2.0f);
    Style gold = Px(Brush::Solid(Color::Hex(0xf0b43c)));
    gold.outlineWidth = 3.0f;
    gold.shadowWidth = 6.0f;
    gold.highlightWidth = 3.0f;
    c.Draw(coin, gold);
    c.Draw(Shape::Ring({}, r - 5.0f, 2.5f), Brush::Detail(Color::Hex(0xc98a1e)));
    const Shape q = Shape::Ring({0.0f, 1.5f}, 10.5f, 6.0f) |
                    Shape::Capsule({4.0f, -5.0f}, {11.0f, -13.0f}, 3.0f);
    // A darker copy, one pixel right and down, goes under the light Q to make it look raised from
    // the coin.
    c.Fill(q.Translated({1.0f, -1.0f}), Color::Hex(0xb07010));
    c.Fill(q, Color::Hex(0xfff0b8));
    Brush::Gloss(c, {-10.0f, 12.0f}, {8.0f, 4.0f}, 35.0f, 0.7f);
}

void PaintBadge(Canvas& c) {
    // A medal on a ribbon, light grey for the widget to tint (gold when earned).
    const Shape ribbon =
        Shape::Polygon({{-30.0f, 60.0f}, {-8.0f, 60.0f}, {6.0f, 0.0f}, {-14.0f, -6.0f}}) |
        Shape::Polygon({{8.0f, 60.0f}, {30.0f, 60.0f}, {14.0f, -6.0f}, {-6.0f, 0.0f}});
    Style band = Px(Brush::Solid(Color::Hex(0xb8b8b8)));
    band.fill = Paint::Stripes({1.0f, 0.0f}, 11.0f, Color::Hex(0xc8c8c8), Color::Hex(0x9a9a9a));
    band.outlineWidth = 3.0f;
    c.Draw(ribbon, band);
    const Shape medal = Shape::Circle({0.0f, -14.0f}, 40.0f);
    DropShadow(c, medal, 3.0f);
    Style metal = Px(Brush::Tintable());
    metal.outlineWidth = 3.5f;
    metal.shadowWidth = 10.0f;
    c.Draw(medal, metal);
    c.Draw(Shape::Ring({0.0f, -14.0f}, 31.0f, 3.0f), Brush::Detail(Color::Hex(0xa0a0a0)));
    Style star = Px(Brush::Tintable());
    star.outlineWidth = 2.5f;
    star.shadowWidth = 5.0f;
    // Rounded, the star reaches 25.5 pixels from the medal's centre and so stays inside the
    // engraved ring, whose inner edge is at 29.5.
    c.Draw(Shape::Star({0.0f, -14.0f}, 11.0f, 24.0f, 5).Inflated(1.5f), star);
    Brush::Gloss(c, {-14.0f, 6.0f}, {12.0f, 6.0f}, 35.0f, 0.6f);
}

void PaintLogo(Canvas& c) {
    // CONTAINMENT in thick rounded strokes, its O a virus, over a hazard bar.
    const std::vector<Letter> letters = TitleLetters();
    const float gap = 14.0f;
    // Starting one gap below zero cancels the gap the loop adds after the last letter. The widths
    // add up to 914, so 914 + 11 * 14 - 14 gives 1054 units.
    float total = -gap;
    for (const Letter& l : letters) total += l.width + gap;
    const Bounds area = c.area();
    // Fits the word to the canvas with 30 pixels free on each side, so letters grow with the
    // canvas width alone: 1114 pixels across would give a scale of exactly 1.
    const float scale = (area.size().x - 60.0f) / total;
    // In letter units, and used as a radius: a stroke is 26 units thick. The open ring takes a
    // full width instead, which is why it doubles this.
    const float stroke = 13.0f;
    // The pen, in letter units before scaling. It starts half the word to the left so that the
    // word is centred.
    float x = -total * 0.5f;
    const Vec2 lift{0.0f, 20.0f};

    const Shape bar = Shape::RoundedBox({0.0f, -area.size().y * 0.5f + 44.0f},
                                        {area.size().x * 0.36f, 16.0f}, 8.0f);
    DropShadow(c, bar, 5.0f);
    Style barStyle = Px(Brush::Solid(palette::kHazard));
    barStyle.fill = Brush::Hazard(26.0f);
    barStyle.outlineWidth = 5.0f;
    c.Draw(bar, barStyle);

    Style ink = Px(Brush::Solid(palette::kHazard));
    // The gradient is set in canvas coordinates and shared by the letters, so its colours lie at
    // the same height right across the word.
    ink.fill = Paint::Linear({0.0f, 50.0f * scale}, {0.0f, -50.0f * scale}, Color::Hex(0xffe08a),
                             Color::Hex(0xf09a3e));
    ink.outlineWidth = 7.0f;
    ink.shadowWidth = 12.0f;
    ink.highlight = 0.5f;
    ink.highlightWidth = 5.0f;
    for (const Letter& l : letters) {
        // Maps a point of the letter's box to the canvas: the pen's offset is added, height 50
        // becomes the middle, and the lift is added after scaling so that it stays 20 pixels at
        // any size. It reads `x` by reference, so the pen must not move until the letter is
        // finished.
        const auto at = [&](Vec2 p) {
            return Vec2{(x + p.x) * scale, (p.y - 50.0f) * scale} + lift;
        };
        Shape glyph;
        if (l.form == Letter::Form::OpenRing) {
            // Starting at 45 degrees and sweeping 270 leaves the opening between 315 and 45,
            // facing right. Radius 38 plus half the width of 26 reaches 51 from the middle, the
            // same height as the stroke letters.
            glyph =
                Shape::Arc(at({50.0f, 50.0f}), 38.0f * scale, stroke * 2.0f * scale, 45.0f, 270.0f);
        } else if (l.form == Letter::Form::Virus) {
            // 54 is half the letter's width of 108, and the spikes' knobs reach 1.35 * 40 = 54
            // units from here, so the virus just fills its place. A larger radius needs a wider
            // letter.
            const Vec2 centre = at({54.0f, 50.0f});
            const float r = 40.0f * scale;
            const Shape spike =
                Shape::Capsule({0.0f, r * 0.8f}, {0.0f, r * 1.18f}, r * 0.11f, r * 0.07f) |
                Shape::Circle({0.0f, r * 1.22f}, r * 0.13f);
            Style spikes = Px(Brush::Solid(palette::kMagenta));
            spikes.outlineWidth = 5.0f;
            spikes.shadowWidth = 5.0f;
            // The spike is built upright at the origin, copied nine times round it, turned and
            // only then moved; moved first, the copies would circle the canvas centre. The spikes
            // go down before the body, which hides their roots at 0.8 of the radius.
            c.Draw(spike.RepeatedAround({}, 9).Rotated(10.0f).Translated(centre), spikes);
            Style body = Px(Brush::Solid(palette::kToxic));
            body.outlineWidth = 6.0f;
            body.shadowWidth = 16.0f;
            body.highlightWidth = 7.0f;
            c.Draw(Shape::Circle(centre, r), body);
            for (float ex : {-0.36f, 0.30f}) {
                const Vec2 eye = centre + Vec2{ex * r, 0.12f * r};
                c.Draw(Shape::Circle(eye, r * 0.24f),
                       Px(Brush::Solid(palette::kWhite)).Outline(4.0f));
                // Both pupils are shifted the same way, left and down, so the two eyes look at one
                // spot.
                c.Fill(Shape::Circle(eye + Vec2{-0.06f * r, -0.04f * r}, r * 0.12f), palette::kInk);
            }
            // From 200 degrees over 140 to 340 is the lower side of a circle, which makes a smile.
            c.Fill(Shape::Arc(centre + Vec2{0.0f, -0.18f * r}, r * 0.34f, r * 0.1f, 200.0f, 140.0f),
                   palette::kInk);
            Brush::Gloss(c, centre + Vec2{-0.4f * r, 0.55f * r}, {r * 0.22f, r * 0.1f}, 30.0f,
                         0.6f);
        } else {
            // A line of n points gives n - 1 capsules, and one with fewer than two points adds
            // nothing. Neighbouring capsules share an end point, which rounds the corners without
            // extra work.
            for (const auto& stroke_ : l.strokes)
                for (std::size_t i = 1; i < stroke_.size(); ++i)
                    glyph |= Shape::Capsule(at(stroke_[i - 1]), at(stroke_[i]), stroke * scale);
        }
        // The virus has painted itself and leaves `glyph` empty, so it must not get a shadow or
        // the letters' ink.
        if (!glyph.empty()) {
            // The shape is widened by 7, the width of the ink's outline, so that the shadow is
            // cast by the outlined letter.
            DropShadow(c, glyph.Inflated(7.0f), 6.0f);
            c.Draw(glyph, ink);
        }
        // Moves on by the same amount that `total` counted for this letter; if the two sums
        // differ, the word is no longer centred.
        x += l.width + gap;
    }
}

// The six badges of the badge page, 180 pixels square: a medal on a ribbon in its own colours
// with its record's emblem. Shown white when earned; the page tints a locked badge dark.
namespace {

// The medal: two ribbon tails, a brass rim and a coloured face; returns the face's centre.
Vec2 BadgeMedal(Canvas& c, Color ribbon, Color face) {
    // The tails meet at about y = 44.5, behind the rim, whose top is at 52.
    const Shape tails =
        Shape::Polygon({{-44.0f, 86.0f}, {-12.0f, 86.0f}, {10.0f, 10.0f}, {-22.0f, 2.0f}}) |
        Shape::Polygon({{12.0f, 86.0f}, {44.0f, 86.0f}, {22.0f, 2.0f}, {-10.0f, 10.0f}});
    Style band = Px(Brush::Solid(ribbon));
    band.fill = Paint::Stripes({1.0f, 0.0f}, 14.0f, Brush::Shade(ribbon, 0.15f),
                               Brush::Shade(ribbon, -0.2f));
    band.outlineWidth = 3.5f;
    c.Draw(tails, band);

    // Returned so that emblems are placed from it and not from the canvas centre; moving the medal
    // here carries them along. The heights given to the brass below, 52 and -80, are this centre
    // plus and minus the rim's 66 and have to be moved by hand.
    const Vec2 centre{0.0f, -14.0f};
    const Shape rim = Shape::Circle(centre, 66.0f);
    DropShadow(c, rim, 4.0f);
    Style brass = Px(Brush::Metal(Color::Hex(0xd9a441), 52.0f, -80.0f));
    brass.outlineWidth = 4.0f;
    brass.shadowWidth = 12.0f;
    c.Draw(rim, brass);
    c.Draw(Shape::Ring(centre, 60.0f, 2.5f), Brush::Detail(Color::Hex(0x9c6f22)));
    Style inner = Px(Brush::Solid(face));
    // The bright spot lies up and to the left of the centre, so the face looks domed and lit from
    // the same side as the buttons.
    inner.fill = Paint::Radial({centre.x - 16.0f, centre.y + 18.0f}, 70.0f,
                               Brush::Shade(face, 0.25f), Brush::Shade(face, -0.3f));
    inner.outlineWidth = 3.0f;
    inner.shadowWidth = 10.0f;
    c.Draw(Shape::Circle(centre, 50.0f), inner);
    return centre;
}

// Called last by the badge painters, so the shine lies over the emblem as well as the face, like
// glass. Its centre is about 38 pixels from the medal's, inside the face's radius of 50.
void BadgeGloss(Canvas& c, Vec2 centre) {
    Brush::Gloss(c, {centre.x - 24.0f, centre.y + 30.0f}, {16.0f, 7.0f}, 35.0f, 0.55f);
}

// An outline of 0 leaves out the dark edge, which the inner discs of the accuracy target use so
// that their bands meet directly.
Style Emblem(Color colour, float outline = 3.0f) {
    Style s = Px(Brush::Solid(colour));
    s.outlineWidth = outline;
    s.shadowWidth = 6.0f;
    s.highlightWidth = 3.0f;
    return s;
}

}  // namespace

void PaintBadgeScore(Canvas& c) {
    // A big gold star.
    const Vec2 at = BadgeMedal(c, Color::Hex(0x3a6ea5), Color::Hex(0x2a3f66));
    const Shape star = Shape::Star(at, 16.0f, 38.0f, 5).Inflated(2.0f);
    // The same shadow as under Symbol, painted by hand because the star keeps a gradient where
    // Symbol would make it white.
    c.Fill(star.Translated({0.0f, -3.0f}), Color{0.0f, 0.0f, 0.0f, 0.35f}, 4.0f);
    Style gold = Emblem(palette::kHazard, 3.5f);
    gold.fill = Paint::Linear({at.x, at.y + 38.0f}, {at.x, at.y - 34.0f}, Color::Hex(0xffe08a),
                              Color::Hex(0xf09a3e));
    c.Draw(star, gold);
    BadgeGloss(c, at);
}

void PaintBadgeKills(Canvas& c) {
    // A creature with crossed-out eyes.
    const Vec2 at = BadgeMedal(c, Color::Hex(0x5b8c3a), Color::Hex(0x24381f));
    const Shape body = Shape::Blob(at, 27.0f, 9, 0.22f, 3.0f);
    Style skin = Emblem(palette::kToxic, 3.5f);
    c.Draw(body, skin);
    const Style ink = Brush::Detail(palette::kInk);
    for (const float x : {-10.0f, 10.0f}) {
        const Vec2 eye{at.x + x, at.y + 5.0f};
        // Two diagonals cross at the eye. Their far corners are about 18 pixels from the middle of
        // the body, well inside its radius of 27.
        c.Draw(Shape::Capsule({eye.x - 5.0f, eye.y - 5.0f}, {eye.x + 5.0f, eye.y + 5.0f}, 2.2f),
               ink);
        c.Draw(Shape::Capsule({eye.x - 5.0f, eye.y + 5.0f}, {eye.x + 5.0f, eye.y - 5.0f}, 2.2f),
               ink);
    }
    c.Draw(Shape::Capsule({at.x - 9.0f, at.y - 11.0f}, {at.x + 9.0f, at.y - 11.0f}, 2.5f), ink);
    BadgeGloss(c, at);
}

void PaintBadgeOneShots(Canvas& c) {
    // One brass round, standing.
    const Vec2 at = BadgeMedal(c, Color::Hex(0x9d4edd), Color::Hex(0x3a2452));
    const Shape tip = Shape::Capsule({at.x, at.y + 6.0f}, {at.x, at.y + 26.0f}, 11.0f, 3.0f);
    const Shape casing = Shape::RoundedBox({at.x, at.y - 12.0f}, {11.5f, 20.0f}, 2.0f);
    Style copper = Emblem(Color::Hex(0xc8743a));
    c.Draw(tip, copper);
    Style brass = Emblem(Color::Hex(0xe2b34a));
    // Here the casing goes over the bullet, so the bullet's round lower end is hidden and the
    // casing's mouth, 8 above the centre, makes a straight edge.
    c.Draw(casing, brass);
    c.Draw(Shape::RoundedBox({at.x, at.y - 30.0f}, {13.5f, 3.0f}, 1.5f), brass);
    c.Draw(Shape::RoundedBox({at.x, at.y + 4.0f}, {11.5f, 1.2f}),
           Brush::Detail(Color::Hex(0x9c6f22)));
    BadgeGloss(c, at);
}

void PaintBadgeCloseCalls(Canvas& c) {
    // A cracked heart: saved at the last moment.
    const Vec2 at = BadgeMedal(c, Color::Hex(0xb23a48), Color::Hex(0x4a1c24));
    const Shape heart = HeartShape(30.0f).Translated({at.x, at.y + 2.0f});
    c.Fill(heart.Translated({0.0f, -3.0f}), Color{0.0f, 0.0f, 0.0f, 0.35f}, 4.0f);
    c.Draw(heart, Emblem(palette::kAlarm, 3.5f));
    // Each piece starts where the last one ended, so the zigzag is unbroken. It begins above the
    // dip between the lobes, which makes the heart look split from its edge.
    const Shape crack =
        Shape::Capsule({at.x - 2.0f, at.y + 22.0f}, {at.x + 5.0f, at.y + 8.0f}, 1.8f) |
        Shape::Capsule({at.x + 5.0f, at.y + 8.0f}, {at.x - 4.0f, at.y - 4.0f}, 1.8f) |
        Shape::Capsule({at.x - 4.0f, at.y - 4.0f}, {at.x + 2.0f, at.y - 14.0f}, 1.6f);
    c.Draw(crack, Brush::Detail(palette::kInk));
    BadgeGloss(c, at);
}

void PaintBadgeAccuracy(Canvas& c) {
    // A target with a crosshair through the bullseye.
    const Vec2 at = BadgeMedal(c, Color::Hex(0x2f8f8a), Color::Hex(0x17363a));
    // The discs are painted from the largest to the smallest, each covering the middle of the one
    // before and leaving bands 9, 9 and 8 pixels wide. In another order the larger would hide the
    // smaller.
    c.Draw(Shape::Circle(at, 34.0f), Emblem(palette::kLabWhite));
    c.Draw(Shape::Circle(at, 25.0f), Emblem(palette::kAlarm, 0.0f));
    c.Draw(Shape::Circle(at, 16.0f), Emblem(palette::kLabWhite, 0.0f));
    c.Draw(Shape::Circle(at, 8.0f), Emblem(palette::kAlarm, 0.0f));
    const Shape cross =
        Shape::RoundedBox(at, {42.0f, 2.2f}, 1.0f) | Shape::RoundedBox(at, {2.2f, 42.0f}, 1.0f);
    // The arms reach 42 pixels from the centre, 8 beyond the target but still inside the face's
    // 50.
    c.Draw(cross & Shape::Circle(at, 44.0f), Brush::Detail(palette::kInk));
    BadgeGloss(c, at);
}

void PaintBadgeKillstreaks(Canvas& c) {
    // Three chevrons climbing, hot at the top.
    const Vec2 at = BadgeMedal(c, Color::Hex(0xe07b22), Color::Hex(0x4a2a14));
    const Color heat[3] = {Color::Hex(0xf4a261), Color::Hex(0xf2c14e), Color::Hex(0xfff1b8)};
    for (int i = 0; i < 3; ++i) {
        // The lowest chevron comes first, at -20, -3 and then 14 from the centre, matching the
        // order of `heat`. Each band is 10 high and the step is 17, so 7 pixels stay between them
        // before rounding and outlines.
        const float y = at.y - 20.0f + 17.0f * static_cast<float>(i);
        const Shape chevron = Shape::Polygon({{at.x - 26.0f, y - 6.0f},
                                              {at.x, y + 12.0f},
                                              {at.x + 26.0f, y - 6.0f},
                                              {at.x + 26.0f, y - 16.0f},
                                              {at.x, y + 2.0f},
                                              {at.x - 26.0f, y - 16.0f}})
                                  .Inflated(1.0f);
        c.Draw(chevron, Emblem(heat[i]));
    }
    BadgeGloss(c, at);
}

void PaintBadgeSelector(Canvas& c) {
    // A hazard-yellow frame around the selected badge.
    const Shape frame = Shape::RoundedBox({}, {98.0f, 98.0f}, 26.0f).Onion(5.0f);
    Brush::Glow(c, {}, 110.0f, palette::kHazard, 0.25f);
    Style s = Px(Brush::Solid(palette::kHazard));
    s.outlineWidth = 3.0f;
    s.shadowWidth = 4.0f;
    c.Draw(frame, s);
}

// ---- the boosters' pictures, 160 x 160: each on a round steel tile -----------------------------

namespace {

// The tile every booster stands on: a dark steel disc with a hazard rim.
void BoosterTile(Canvas& c, Color glow) {
    // A booster's painter calls this before its picture, since the discs would cover what is
    // already there. The face has a radius of 72 - 9 = 63, which leaves a 9-pixel rim, and the
    // glow comes last so that it lights the steel.
    const Shape disc = Shape::Circle({}, 72.0f);
    DropShadow(c, disc, 4.0f);
    Style rim = Px(Brush::Solid(palette::kHazard));
    rim.outlineWidth = 4.0f;
    rim.shadowWidth = 8.0f;
    c.Draw(disc, rim);
    Style face = Px(Brush::Solid(palette::kSteel));
    face.fill =
        Paint::Linear({-40.0f, 60.0f}, {40.0f, -60.0f}, palette::kSteelLight, palette::kSteelDark);
    face.outlineWidth = 3.0f;
    face.shadowWidth = 10.0f;
    c.Draw(disc.Inflated(-9.0f), face);
    Brush::Glow(c, {0.0f, 0.0f}, 56.0f, glow, 0.35f);
}

// A small round badge in the lower right carrying a plus or an arrow.
void CornerBadge(Canvas& c, const Shape& sign, Color colour) {
    // The badge reaches about 80 pixels from the centre along the diagonal, so it hangs over the
    // tile's edge at 72, yet it ends at 63 across and down, inside the canvas. It is called last
    // to lie over the picture.
    const Vec2 at{42.0f, -42.0f};
    Style s = Px(Brush::Solid(colour));
    s.outlineWidth = 3.5f;
    s.shadowWidth = 5.0f;
    c.Draw(Shape::Circle(at, 21.0f), s);
    // The sign has to be built round the origin, as it is simply moved into place; at the size of
    // 12 in use it leaves a margin within the radius of 21.
    c.Fill(sign.Translated(at), palette::kWhite);
}

// `s` is half an arm's length: 12 gives bars 24 long and 7.2 thick.
Shape PlusSign(float s) {
    return Shape::RoundedBox({}, {s, s * 0.3f}, s * 0.15f) |
           Shape::RoundedBox({}, {s * 0.3f, s}, s * 0.15f);
}

// The shaft runs from 0.1 of `s` above the head's base down to -s. The overlap closes the joint,
// and the arrow as a whole spans -s to s, so it is centred.
Shape UpArrow(float s) {
    return Shape::Polygon({{0.0f, s}, {s * 0.9f, 0.0f}, {-s * 0.9f, 0.0f}}) |
           Shape::RoundedBox({0.0f, -s * 0.45f}, {s * 0.35f, s * 0.55f}, s * 0.1f);
}

}  // namespace

void PaintBoosterExtraLife(Canvas& c) {
    // A big heart with a plus: one more blow to take.
    BoosterTile(c, palette::kAlarm);
    // Shifted up and left to leave room for the badge in the lower right corner.
    const Shape heart = HeartShape(40.0f).Translated({-4.0f, 4.0f});
    DropShadow(c, heart, 3.0f);
    Style s = Px(Brush::Solid(palette::kAlarm));
    s.outlineWidth = 4.0f;
    s.shadowWidth = 10.0f;
    s.highlightWidth = 5.0f;
    c.Draw(heart, s);
    Brush::Gloss(c, {-22.0f, 22.0f}, {10.0f, 6.0f}, 35.0f, 0.75f);
    CornerBadge(c, PlusSign(12.0f), Color::Hex(0x2f9e57));
}

void PaintBoosterMoreAmmo(Canvas& c) {
    // Five cartridges fanned out, and an arrow up: a fuller clip.
    BoosterTile(c, palette::kHazard);
    for (int i = -2; i <= 2; ++i) {
        const float x = 17.0f * static_cast<float>(i) - 4.0f;
        // The square bends the row into an arch: lifts of -6, 3, 6, 3 and -6 from left to right.
        // It is added to the height of each part so that a cartridge moves as one.
        const float lift = 6.0f - 3.0f * static_cast<float>(i * i);
        const Shape tip = Shape::Capsule({x, 12.0f + lift}, {x, 34.0f + lift}, 7.5f, 2.5f);
        const Shape casing = Shape::RoundedBox({x, -6.0f + lift}, {7.5f, 18.0f}, 2.0f);
        const Shape rim = Shape::RoundedBox({x, -25.0f + lift}, {8.5f, 3.0f}, 1.0f);
        c.Draw(casing | rim, Px(Brush::Metal(Color::Hex(0xd9a441), 10.0f, -30.0f)).Outline(3.0f));
        c.Draw(tip, Px(Brush::Metal(Color::Hex(0xc27a4a), 36.0f, 10.0f)).Outline(3.0f));
        Brush::Gloss(c, {x - 3.0f, 0.0f + lift}, {1.8f, 11.0f}, 0.0f, 0.6f);
    }
    CornerBadge(c, UpArrow(12.0f), Color::Hex(0x2f9e57));
}

void PaintBoosterFastReload(Canvas& c) {
    // A stopwatch with its hand flying round and speed lines behind it.
    BoosterTile(c, palette::kCyan);
    for (int i = 0; i < 3; ++i) {
        const float y = -14.0f + 14.0f * static_cast<float>(i);
        // The middle line starts 6 pixels later than the other two. They all end at about -30,
        // just short of the watch's left edge at -28.
        c.Fill(Shape::Capsule({-58.0f + 6.0f * static_cast<float>(i % 2), y}, {-34.0f, y}, 3.5f),
               Color{0.3f, 0.8f, 0.94f, 0.8f});
    }
    const Vec2 centre{6.0f, -4.0f};
    c.Draw(Shape::RoundedBox(centre + Vec2{0.0f, 40.0f}, {8.0f, 7.0f}, 2.0f),
           Px(Brush::Metal(Color::Hex(0xc9cfd8), 47.0f, 33.0f)).Outline(3.0f));
    const Shape watch = Shape::Circle(centre, 34.0f);
    Style body = Px(Brush::Metal(Color::Hex(0xc9cfd8), 34.0f, -34.0f));
    body.outlineWidth = 4.0f;
    c.Draw(watch, body);
    Style dial = Px(Brush::Solid(palette::kLabWhite));
    dial.outlineWidth = 2.5f;
    dial.shadowWidth = 6.0f;
    c.Draw(Shape::Circle(centre, 26.0f), dial);
    // The sweep runs from 90 degrees, the top, over 110 to 200. The white arrowhead below sits at
    // that same angle outside the case, 44 from the centre, and points on along the turn, so the
    // two must be changed together.
    c.Fill(Shape::Arc(centre, 17.0f, 10.0f, 90.0f, 110.0f), Color{0.3f, 0.8f, 0.94f, 0.55f});
    c.Fill(Shape::Capsule(centre, centre + Vec2{15.0f, 13.0f}, 3.0f), palette::kInk);
    c.Fill(Shape::Circle(centre, 4.0f), palette::kAlarm);
    const float a = 200.0f * 3.14159265f / 180.0f;
    const Vec2 tip = centre + Vec2{std::cos(a), std::sin(a)} * 44.0f;
    c.Fill(Arrowhead(tip, 200.0f + 90.0f, 9.0f), palette::kWhite);
    Brush::Gloss(c, centre + Vec2{-12.0f, 14.0f}, {9.0f, 5.0f}, 35.0f, 0.6f);
}

void PaintBoosterBetterLuck(Canvas& c) {
    // A rubber duck, for luck, with a spark of good fortune.
    BoosterTile(c, palette::kHazard);
    const Shape body = Shape::Ellipse({2.0f, -18.0f}, {44.0f, 26.0f}) |
                       Shape::Polygon({{30.0f, -8.0f}, {52.0f, 10.0f}, {42.0f, -24.0f}});
    const Shape head = Shape::Circle({-14.0f, 20.0f}, 22.0f);
    // The head is blended in over 8 pixels to make a neck, and the result is a single shape, so
    // the outline runs round the whole duck with no seam.
    const Shape duck = body.SmoothUnion(head, 8.0f);
    DropShadow(c, duck, 3.0f);
    Style yellow = Px(Brush::Solid(Color::Hex(0xffd23f)));
    yellow.outlineWidth = 4.0f;
    yellow.shadowWidth = 10.0f;
    yellow.highlightWidth = 5.0f;
    c.Draw(duck, yellow);
    // The second argument turns the wing about its own centre; turned about the origin, it would
    // also slide out of place.
    c.Draw(Shape::Ellipse({8.0f, -14.0f}, {20.0f, 11.0f}).Rotated(-15.0f, {8.0f, -14.0f}),
           Brush::Detail(Color::Hex(0xe0a81e)));
    const Shape beak = Shape::Ellipse({-40.0f, 16.0f}, {14.0f, 6.5f});
    Style orange = Px(Brush::Solid(palette::kAmber));
    orange.outlineWidth = 3.0f;
    c.Draw(beak, orange);
    c.Fill(Shape::Circle({-20.0f, 26.0f}, 4.5f), palette::kInk);
    c.Fill(Shape::Circle({-21.5f, 27.5f}, 1.6f), palette::kWhite);
    Brush::Gloss(c, {-8.0f, 32.0f}, {8.0f, 4.0f}, 30.0f, 0.7f);
    const Shape spark = Shape::Star({40.0f, 40.0f}, 4.0f, 14.0f, 4, 0.0f);
    c.Fill(spark, palette::kWhite);
    // Painted after the star, so the glow also tints its white points.
    Brush::Glow(c, {40.0f, 40.0f}, 16.0f, palette::kHazard, 0.6f);
}

void PaintBoosterLaserSight(Canvas& c) {
    // A scope's crosshair with the laser's red beam and dot.
    BoosterTile(c, palette::kAlarm);
    // The beam starts about 81 pixels from the centre, beyond the tile's rim at 72, so it seems to
    // come in from outside, and it ends in the middle of the crosshair.
    c.Fill(Shape::Capsule({-70.0f, -40.0f}, {6.0f, 2.0f}, 2.5f), Color{1.0f, 0.25f, 0.25f, 0.8f});
    Brush::Glow(c, {6.0f, 2.0f}, 20.0f, palette::kAlarm, 0.9f);
    // The point (6, 2) is written out for the beam's end, the glow, the rings, the ticks and the
    // dot; to move the sight, change them all.
    Shape cross = Shape::Ring({6.0f, 2.0f}, 38.0f, 6.0f) | Shape::Ring({6.0f, 2.0f}, 18.0f, 3.0f);
    for (int i = 0; i < 4; ++i) {
        const Vec2 dir = Vec2{1.0f, 0.0f}.Rotated(90.0f * static_cast<float>(i));
        // The ticks run from 24 to 50 and cross the outer ring at 38. Their rounded ends start at
        // 20.5, just clear of the inner ring's outer edge at 19.5.
        cross |=
            Shape::Capsule(Vec2{6.0f, 2.0f} + dir * 24.0f, Vec2{6.0f, 2.0f} + dir * 50.0f, 3.5f);
    }
    Symbol(c, cross, 3.0f);
    // The dot comes last so that the symbol's shadow and outline don't dull it.
    c.Fill(Shape::Circle({6.0f, 2.0f}, 5.0f), Color::Hex(0xff4040));
}

}  // namespace art
