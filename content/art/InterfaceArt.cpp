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
    return s.Sized(100.0f);
}

void DropShadow(Canvas& c, const Shape& shape, float drop) {
    c.Fill(shape.Translated({0.0f, -drop}), Color{0.0f, 0.0f, 0.0f, 0.35f}, drop * 1.6f);
}

Shape HeartShape(float s) {
    const Shape lobes = Shape::Circle({-0.48f * s, 0.22f * s}, 0.52f * s) |
                        Shape::Circle({0.48f * s, 0.22f * s}, 0.52f * s);
    const Shape point =
        Shape::Polygon({{-0.95f * s, 0.05f * s}, {0.95f * s, 0.05f * s}, {0.0f, -0.92f * s}});
    return lobes.SmoothUnion(point, 0.25f * s);
}

// A round button: drop shadow, dark rim, face of `color` lit from the top left.
void RoundButton(Canvas& c, float radius, Color color) {
    const Shape rim = Shape::Circle({}, radius);
    DropShadow(c, rim, radius * 0.06f);
    Style base = Px(Brush::Solid(Brush::Shade(color, -0.45f)));
    base.outlineWidth = 4.0f;
    c.Draw(rim, base);
    Style face = Px(Brush::Solid(color));
    face.fill = Paint::Linear({-radius * 0.5f, radius * 0.6f}, {radius * 0.5f, -radius * 0.7f},
                              Brush::Shade(color, 0.2f), Brush::Shade(color, -0.15f));
    face.outlineWidth = 0.0f;
    face.shadowWidth = radius * 0.12f;
    face.highlightWidth = radius * 0.06f;
    c.Draw(Shape::Circle({}, radius * 0.86f), face);
    Brush::Gloss(c, {-radius * 0.3f, radius * 0.45f}, {radius * 0.38f, radius * 0.14f}, 25.0f,
                 0.35f);
}

// A symbol in white with a dark outline, over a soft shadow.
void Symbol(Canvas& c, const Shape& shape, float outline) {
    c.Fill(shape.Translated({0.0f, -3.0f}), Color{0.0f, 0.0f, 0.0f, 0.35f}, 4.0f);
    Style s = Px(Brush::Solid(palette::kLabWhite));
    s.outlineWidth = outline;
    s.shadowWidth = 5.0f;
    s.highlightWidth = 3.0f;
    c.Draw(shape, s);
}

Shape Arrowhead(Vec2 tip, float angleDeg, float size) {
    const Shape tri =
        Shape::Polygon({{size, 0.0f}, {-size * 0.6f, size * 0.85f}, {-size * 0.6f, -size * 0.85f}});
    return tri.Inflated(size * 0.12f).Rotated(angleDeg).Translated(tip);
}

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
    std::vector<std::vector<Vec2>> strokes;
    float width;
    Form form = Form::Strokes;
};

std::vector<Letter> TitleLetters() {
    const float t = 88.0f, b = 12.0f, m = 50.0f;
    const Letter C{{}, 100.0f, Letter::Form::OpenRing};
    const Letter O{{}, 108.0f, Letter::Form::Virus};
    const Letter N{{{{12, b}, {12, t}, {70, b}, {70, t}}}, 82.0f};
    const Letter T{{{{8, t}, {76, t}}, {{42, t}, {42, b}}}, 84.0f};
    const Letter A{{{{10, b}, {45, t}, {80, b}}, {{24, 40}, {66, 40}}}, 90.0f};
    const Letter I{{{{12, b}, {12, t}}}, 24.0f};
    const Letter M{{{{12, b}, {12, t}, {50, 36}, {88, t}, {88, b}}}, 100.0f};
    const Letter E{{{{70, t}, {12, t}, {12, b}, {70, b}}, {{12, m}, {60, m}}}, 78.0f};
    return {C, O, N, T, A, I, N, M, E, N, T};
}

}  // namespace

void PaintHeart(Canvas& c) {
    const Shape heart = HeartShape(28.0f).Translated({0.0f, 2.0f});
    DropShadow(c, heart, 2.0f);
    Style s = Px(Brush::Solid(palette::kAlarm));
    s.shadowWidth = 8.0f;
    s.highlightWidth = 4.0f;
    c.Draw(heart, s);
    Brush::Gloss(c, {-12.0f, 14.0f}, {7.0f, 4.5f}, 35.0f, 0.75f);
}

void PaintHeartEmpty(Canvas& c) {
    const Shape heart = HeartShape(28.0f).Translated({0.0f, 2.0f});
    DropShadow(c, heart, 2.0f);
    Style s = Px(Brush::Solid(Color{0.11f, 0.14f, 0.19f, 0.75f}));
    s.shadowWidth = 6.0f;
    s.highlight = 0.12f;
    c.Draw(heart, s);
    c.Draw(heart.Inflated(-5.0f).Onion(3.0f), Brush::Detail(Color{0.45f, 0.5f, 0.6f, 0.7f}));
}

void PaintGrenadeIcon(Canvas& c) {
    GrenadeIcon(c, 80.0f);
}

void PaintAmmoIcon(Canvas& c) {
    // Three cartridges side by side.
    for (int i = -1; i <= 1; ++i) {
        const float x = 15.0f * static_cast<float>(i);
        const Shape tip = Shape::Capsule({x, 2.0f}, {x, 18.0f}, 6.5f, 2.0f);
        const Shape casing = Shape::RoundedBox({x, -10.0f}, {6.5f, 13.0f}, 1.5f);
        const Shape rim = Shape::RoundedBox({x, -23.0f}, {7.5f, 2.5f}, 1.0f);
        c.Draw(casing | rim, Px(Brush::Metal(Color::Hex(0xd9a441), 3.0f, -26.0f)).Outline(3.0f));
        c.Draw(tip, Px(Brush::Metal(Color::Hex(0xc27a4a), 20.0f, 2.0f)).Outline(3.0f));
        Brush::Gloss(c, {x - 2.5f, -6.0f}, {1.5f, 9.0f}, 0.0f, 0.6f);
    }
}

void PaintFireButton(Canvas& c) {
    RoundButton(c, 104.0f, palette::kAlarm);
    // A crosshair: ring, four ticks and a dot.
    Shape cross = Shape::Ring({}, 44.0f, 10.0f);
    for (int i = 0; i < 4; ++i) {
        const Vec2 dir = Vec2{1.0f, 0.0f}.Rotated(90.0f * static_cast<float>(i));
        cross |= Shape::Capsule(dir * 28.0f, dir * 66.0f, 5.5f);
    }
    cross |= Shape::Circle({}, 8.0f);
    Symbol(c, cross, 4.0f);
}

void PaintReloadButton(Canvas& c) {
    RoundButton(c, 70.0f, palette::kAmber);
    // Two arrows chasing each other round a circle.
    const float r = 34.0f;
    Shape arrows =
        Shape::Arc({}, r, 10.0f, 110.0f, 130.0f) | Shape::Arc({}, r, 10.0f, 290.0f, 130.0f);
    for (float end : {240.0f, 60.0f}) {
        const float a = end * 3.14159265f / 180.0f;
        const Vec2 at{std::cos(a) * r, std::sin(a) * r};
        arrows |= Arrowhead(at, end + 90.0f, 13.0f);
    }
    Symbol(c, arrows, 4.0f);
}

void PaintUseButton(Canvas& c) {
    // A hazard-striped rim round a green face with the grenade on it.
    const float radius = 80.0f;
    const Shape rim = Shape::Circle({}, radius);
    DropShadow(c, rim, 5.0f);
    Style stripes = Px(Brush::Solid(palette::kHazard));
    stripes.fill = Brush::Hazard(18.0f);
    stripes.outlineWidth = 4.0f;
    stripes.shadowWidth = 10.0f;
    c.Draw(rim, stripes);
    Style face = Px(Brush::Solid(Color::Hex(0x2f7d4f)));
    face.fill =
        Paint::Linear({-30.0f, 50.0f}, {30.0f, -60.0f}, Color::Hex(0x48a86d), Color::Hex(0x236140));
    face.outlineWidth = 3.5f;
    face.shadowWidth = 10.0f;
    face.highlightWidth = 5.0f;
    c.Draw(Shape::Circle({}, radius * 0.78f), face);
    Canvas icon = c.Placed({2.0f, 2.0f});
    GrenadeIcon(icon, 72.0f);
}

void PaintSliderTrack(Canvas& c) {
    const Bounds a = c.area();
    const float half = a.size().y * 0.5f - 8.0f;
    const Shape track = Shape::RoundedBox({}, {22.0f, half}, 22.0f);
    DropShadow(c, track, 3.0f);
    Style s = Px(Brush::Solid(Color{0.11f, 0.14f, 0.19f, 0.85f}));
    s.fill = Paint::Linear({-22.0f, 0.0f}, {22.0f, 0.0f}, Color{0.07f, 0.09f, 0.13f, 0.9f},
                           Color{0.2f, 0.25f, 0.33f, 0.85f});
    s.shadowWidth = 6.0f;
    c.Draw(track, s);
    c.Fill(Shape::RoundedBox({}, {5.0f, half - 22.0f}, 5.0f), Color{0.02f, 0.03f, 0.05f, 0.9f});
    // Notches for the three lanes, brighter towards the ends.
    for (int i = -1; i <= 1; ++i) {
        const float y = static_cast<float>(i) * (half - 60.0f);
        c.Fill(Shape::Capsule({-13.0f, y}, {13.0f, y}, 3.0f), Color{0.9f, 0.93f, 0.95f, 0.55f});
    }
    for (float dir : {1.0f, -1.0f}) {
        const Shape chevron = Shape::Polygon({{-10.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 11.0f * dir}})
                                  .Inflated(2.0f)
                                  .Translated({0.0f, dir * (half - 28.0f)});
        c.Fill(chevron, Color{0.95f, 0.75f, 0.4f, 0.85f});
    }
}

void PaintSliderHandle(Canvas& c) {
    const float r = 48.0f;
    const Shape knob = Shape::Circle({}, r);
    DropShadow(c, knob, 4.0f);
    Style s = Px(Brush::Solid(palette::kLabWhite));
    s.fill = Paint::Linear({-20.0f, 30.0f}, {20.0f, -40.0f}, palette::kWhite, Color::Hex(0xaab4c2));
    s.outlineWidth = 4.0f;
    s.shadowWidth = 8.0f;
    c.Draw(knob, s);
    c.Draw(Shape::Ring({}, r * 0.72f, 6.0f), Brush::Detail(palette::kAmber));
    // Grip ridges across the knob.
    for (int i = -1; i <= 1; ++i) {
        const float y = 11.0f * static_cast<float>(i);
        c.Draw(Shape::Capsule({-16.0f, y}, {16.0f, y}, 3.0f),
               Brush::Detail(Color{0.35f, 0.4f, 0.48f, 1.0f}));
    }
    Brush::Gloss(c, {-15.0f, 22.0f}, {16.0f, 7.0f}, 30.0f, 0.6f);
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
    c.Fill(panel.Inflated(-12.0f).Onion(3.0f), Color{0.45f, 0.53f, 0.66f, 0.5f});
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            Brush::Bolt(c, {x * (half.x - 30.0f), y * (half.y - 30.0f)}, 7.0f);
}

void PaintButton(Canvas& c) {
    const Vec2 half = c.area().size() * 0.5f - Vec2{8.0f, 10.0f};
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
    c.Draw(Shape::Star({0.0f, -14.0f}, 11.0f, 24.0f, 5).Inflated(1.5f), star);
    Brush::Gloss(c, {-14.0f, 6.0f}, {12.0f, 6.0f}, 35.0f, 0.6f);
}

void PaintLogo(Canvas& c) {
    // CONTAINMENT in thick rounded strokes, its O a virus, over a hazard bar.
    const std::vector<Letter> letters = TitleLetters();
    const float gap = 14.0f;
    float total = -gap;
    for (const Letter& l : letters) total += l.width + gap;
    const Bounds area = c.area();
    const float scale = (area.size().x - 60.0f) / total;
    const float stroke = 13.0f;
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
    ink.fill = Paint::Linear({0.0f, 50.0f * scale}, {0.0f, -50.0f * scale}, Color::Hex(0xffe08a),
                             Color::Hex(0xf09a3e));
    ink.outlineWidth = 7.0f;
    ink.shadowWidth = 12.0f;
    ink.highlight = 0.5f;
    ink.highlightWidth = 5.0f;
    for (const Letter& l : letters) {
        const auto at = [&](Vec2 p) {
            return Vec2{(x + p.x) * scale, (p.y - 50.0f) * scale} + lift;
        };
        Shape glyph;
        if (l.form == Letter::Form::OpenRing) {
            glyph =
                Shape::Arc(at({50.0f, 50.0f}), 38.0f * scale, stroke * 2.0f * scale, 45.0f, 270.0f);
        } else if (l.form == Letter::Form::Virus) {
            const Vec2 centre = at({54.0f, 50.0f});
            const float r = 40.0f * scale;
            const Shape spike =
                Shape::Capsule({0.0f, r * 0.8f}, {0.0f, r * 1.18f}, r * 0.11f, r * 0.07f) |
                Shape::Circle({0.0f, r * 1.22f}, r * 0.13f);
            Style spikes = Px(Brush::Solid(palette::kMagenta));
            spikes.outlineWidth = 5.0f;
            spikes.shadowWidth = 5.0f;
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
                c.Fill(Shape::Circle(eye + Vec2{-0.06f * r, -0.04f * r}, r * 0.12f), palette::kInk);
            }
            c.Fill(Shape::Arc(centre + Vec2{0.0f, -0.18f * r}, r * 0.34f, r * 0.1f, 200.0f, 140.0f),
                   palette::kInk);
            Brush::Gloss(c, centre + Vec2{-0.4f * r, 0.55f * r}, {r * 0.22f, r * 0.1f}, 30.0f,
                         0.6f);
        } else {
            for (const auto& stroke_ : l.strokes)
                for (std::size_t i = 1; i < stroke_.size(); ++i)
                    glyph |= Shape::Capsule(at(stroke_[i - 1]), at(stroke_[i]), stroke * scale);
        }
        if (!glyph.empty()) {
            DropShadow(c, glyph.Inflated(7.0f), 6.0f);
            c.Draw(glyph, ink);
        }
        x += l.width + gap;
    }
}

}  // namespace art
