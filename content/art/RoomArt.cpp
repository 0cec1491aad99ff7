// The containment room: steel-blue walls and floor, the outer wall with its crack stages and
// the night outside, the catwalk, the containment chamber and its glass, and the props.
// Full-width pieces are drawn in world units around the world origin (their pivots sit there);
// props around their own pivots.

#include <cmath>
#include <vector>

#include "content/WorldLayout.h"
#include "content/art/Brush.h"
#include "content/art/Chamber.h"
#include "content/art/Noise.h"
#include "content/art/Painters.h"
#include "content/art/Palette.h"
#include "content/art/Rng.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

// The first place from `from` on a grid of `step` through x = -13.2, so that pillars, seams and
// brackets stand where they always have whatever the width painted.
float GridStart(float from, float step) {
    return -13.2f - step * std::floor((-13.2f - from) / step);
}

constexpr float kPi = 3.14159265f;
// The half extents of the hole in the outer wall.
constexpr Vec2 kHole{0.86f, 0.68f};

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

Style Steel(Color color, float top, float bottom) {
    Style s = Brush::Metal(color, top, bottom);
    s.outlineWidth = 0.03f;
    return s;
}

// A seam-lined plate with bolts in its corners.
void Plate(Canvas& c, Vec2 centre, Vec2 half, Color color, float bolt) {
    Style s = Steel(color, centre.y + half.y, centre.y - half.y);
    s.outlineWidth = 0.025f;
    s.outline = palette::kSteelDark;
    s.shadowWidth = 0.08f;
    s.highlightWidth = 0.03f;
    c.Draw(Shape::RoundedBox(centre, half, 0.05f), s);
    if (bolt <= 0.0f) return;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            Brush::Bolt(c, centre + Vec2{x * (half.x - 0.12f), y * (half.y - 0.12f)}, bolt);
}

// A crack that starts at `from` heading along `angle` (radians), wandering and narrowing, with
// side branches; it ends to a point before it would leave `limit`.
void AddCrack(Shape& into, Rng& rng, Vec2 from, float angle, float length, float width,
              int branches, const Bounds& limit) {
    Vec2 p = from;
    float travelled = 0.0f;
    while (travelled < length) {
        const float step = rng.Range(0.08f, 0.16f);
        angle += rng.Range(-0.45f, 0.45f);
        Vec2 next = p + Vec2{std::cos(angle), std::sin(angle)} * step;
        const float w0 = width * (1.0f - travelled / length);
        float w1 = width * (1.0f - std::fmin(travelled + step, length) / length);
        const bool out = next.x < limit.min.x || next.x > limit.max.x || next.y < limit.min.y ||
                         next.y > limit.max.y;
        if (out) {
            next = p + (next - p) * 0.4f;
            w1 = 0.0f;
        }
        into |= Shape::Capsule(p, next, std::fmax(w0, 0.004f), std::fmax(w1, 0.003f));
        if (out) return;
        if (branches > 0 && rng.Chance(0.25f)) {
            AddCrack(into, rng, next, angle + rng.Range(0.5f, 1.0f) * (rng.Chance(0.5f) ? 1 : -1),
                     (length - travelled) * 0.5f, w1 * 0.7f, branches - 1, limit);
        }
        p = next;
        travelled += step;
    }
}

// Cracks radiating from around the centre of the crack sprites, kept inside `limit`.
Shape Cracks(std::uint32_t seed, int count, float reach, float width, float startRadius,
             const Bounds& limit) {
    Rng rng(seed);
    Shape cracks;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + rng.Range(-0.3f, 0.3f)) /
                        static_cast<float>(count);
        const Vec2 start = Vec2{std::cos(a) * kHole.x, std::sin(a) * kHole.y} * startRadius;
        // Each crack is its own group, so that painting can skip the far ones quickly.
        Shape crack;
        AddCrack(crack, rng, start, a, reach * rng.Range(0.7f, 1.0f), width, 2, limit);
        cracks |= crack;
    }
    return cracks;
}

// Crack lines cut into the wall: dark, with a lit lower lip.
void PaintCracks(Canvas& c, const Shape& cracks) {
    c.Fill(cracks.Translated({0.012f, -0.012f}), WithAlpha(palette::kSteelPale, 0.8f));
    c.Fill(cracks, Color::Hex(0x07090d));
}

// The hole the wall attackers break open: a jagged oval around the crack centre, inside the
// outside view's canvas.
Shape HoleShape() {
    Rng rng(31);
    std::vector<Vec2> points;
    const int n = 26;
    for (int i = 0; i < n; ++i) {
        const float a =
            2.0f * kPi * (static_cast<float>(i) + rng.Range(-0.35f, 0.35f)) / static_cast<float>(n);
        // Mostly a ragged edge, now and then a deep notch or a jutting tooth.
        float r = rng.Range(0.86f, 1.0f);
        if (rng.Chance(0.2f)) r = rng.Range(0.68f, 0.78f);
        points.push_back({std::cos(a) * kHole.x * r, std::sin(a) * kHole.y * r});
    }
    return Shape::Polygon(points);
}

void Rivets(Canvas& c, float y, float from, float to, float step, float r) {
    for (float x = from; x <= to; x += step) Brush::Bolt(c, {x, y}, r);
}

// The containment chamber's glass opening (chamber sprites pivot at their bottom centre).
using chamber::kOpeningCentre;
using chamber::kOpeningHalf;
using chamber::kOpeningRadius;

Shape Opening() {
    return Shape::RoundedBox(kOpeningCentre, kOpeningHalf, kOpeningRadius);
}

// A bit of text-like detail: short bars on a label.
void LabelLines(Canvas& c, Vec2 at, float width, int lines, Color color) {
    for (int i = 0; i < lines; ++i) {
        const float w = width * (i == 0 ? 1.0f : 0.7f - 0.1f * static_cast<float>(i % 2));
        const Vec2 p = at + Vec2{-width * 0.5f + w * 0.5f, -0.05f * static_cast<float>(i)};
        c.Fill(Shape::RoundedBox(p, {w * 0.5f, 0.012f}, 0.01f), color);
    }
}

void WarningSign(Canvas& c, Vec2 at, float size) {
    const Shape tri =
        Shape::Polygon({{0.0f, size}, {-size * 0.95f, -size * 0.6f}, {size * 0.95f, -size * 0.6f}})
            .Inflated(size * 0.12f)
            .Translated(at);
    c.Draw(tri, Brush::Solid(palette::kHazard).Outline(0.03f));
    c.Fill(Shape::Capsule(at + Vec2{0.0f, size * 0.45f}, at + Vec2{0.0f, -size * 0.05f},
                          size * 0.12f, size * 0.09f),
           palette::kHazardDark);
    c.Fill(Shape::Circle(at + Vec2{0.0f, -size * 0.32f}, size * 0.1f), palette::kHazardDark);
}

}  // namespace

void PaintBackWall(Canvas& c) {
    const Bounds a = c.area();
    const Shape all = Shape::RoundedBox(a.centre(), a.size() * 0.5f);
    // The upper wall fades into the dark; the lower wall holds panels and pipes.
    c.Fill(all, Paint::Linear({0.0f, layout::kOuterWallBottom + 1.0f}, {0.0f, layout::kFloorTop},
                              Color::Hex(0x121821), palette::kSteel));
    const float bottom = layout::kFloorTop, top = layout::kOuterWallBottom + 0.4f;
    for (float x = std::floor(a.min.x / 2.4f) * 2.4f; x < a.max.x; x += 2.4f) {
        const Vec2 centre{x + 1.2f, (bottom + top) * 0.5f + 0.12f};
        Style panel = Steel(palette::kSteelLight, top, bottom);
        panel.outline = palette::kSteelDark;
        panel.outlineWidth = 0.04f;
        panel.shadowWidth = 0.12f;
        c.Draw(Shape::RoundedBox(centre, {1.1f, (top - bottom) * 0.5f - 0.1f}, 0.08f), panel);
        // A vent low on every other panel.
        if (static_cast<int>(std::floor(x / 2.4f)) % 2 == 0) {
            const Vec2 vent = centre + Vec2{-0.45f, -0.6f};
            c.Draw(Shape::RoundedBox(vent, {0.32f, 0.16f}, 0.04f),
                   Brush::Solid(palette::kSteelDark).Outline(0.03f));
            for (int i = 0; i < 4; ++i)
                c.Fill(Shape::RoundedBox(vent + Vec2{0.0f, -0.09f + 0.06f * i}, {0.26f, 0.012f}),
                       Color::Hex(0x0b0f15));
        }
    }
    // Two pipes along the wall with their brackets.
    for (float y : {0.55f, 0.28f}) {
        const float r = y > 0.4f ? 0.09f : 0.06f;
        c.Draw(Shape::Capsule({a.min.x - 1.0f, y}, {a.max.x + 1.0f, y}, r),
               Steel(Color::Hex(0x4f5f78), y + r, y - r).Outline(0.03f));
        for (float x = std::floor(a.min.x); x < a.max.x; x += 3.0f)
            c.Draw(Shape::RoundedBox({x, y}, {0.05f, r + 0.04f}, 0.02f),
                   Steel(palette::kSteelDark, y + r, y - r).Outline(0.02f));
    }
    // Warning signs and an info screen between the panels.
    WarningSign(c, {-2.2f, 0.95f}, 0.22f);
    WarningSign(c, {10.0f, 0.95f}, 0.22f);
    c.Draw(Shape::RoundedBox({-9.8f, 0.95f}, {0.45f, 0.28f}, 0.05f),
           Brush::Solid(palette::kSteelDark).Outline(0.04f));
    c.Fill(Shape::RoundedBox({-9.8f, 0.95f}, {0.37f, 0.2f}, 0.03f), Color::Hex(0x1f6f7a));
    LabelLines(c, {-9.8f, 1.06f}, 0.55f, 4, Color::Hex(0x9ff3ff));
    // The catwalk's railing, against the wall above its deck.
    const float deck = layout::kCatwalkY, rail = deck + 0.52f;
    for (float x = GridStart(a.min.x + 0.3f, 1.2f); x <= a.max.x - 0.3f; x += 1.2f)
        c.Draw(Shape::RoundedBox({x, (deck + rail) * 0.5f}, {0.035f, (rail - deck) * 0.5f}, 0.015f),
               Steel(palette::kSteelPale, rail, deck).Outline(0.022f));
    for (float y : {rail, (deck + rail) * 0.5f}) {
        const float r = y == rail ? 0.04f : 0.028f;
        c.Draw(Shape::Capsule({a.min.x - 0.5f, y}, {a.max.x + 0.5f, y}, r),
               Steel(palette::kSteelPale, y + r, y - r).Outline(0.025f));
    }
    // The kick plate along the floor with its stripe.
    c.Draw(Shape::RoundedBox({0.0f, bottom + 0.16f}, {a.size().x, 0.16f}),
           Steel(palette::kSteelDark, bottom + 0.32f, bottom).Outline(0.03f));
    c.Fill(Shape::RoundedBox({0.0f, bottom + 0.26f}, {a.size().x, 0.045f}), Brush::Hazard(0.25f));
}

void PaintFloor(Canvas& c) {
    const Bounds a = c.area();
    // The light falls off over the depth a 16:9 view shows; nearer than that (a 4:3 view
    // reaches further down) the plates stay at their darkest.
    constexpr float depth = 5.2f;
    // Steel plates, lit towards the back wall, with grime.
    const Paint floor = Paint::Custom([](Vec2 p) {
        const float t = eng::Clamp01(-p.y / depth);
        const Color base = Color::Lerp(palette::kSteelLight, palette::kSteelDark, std::sqrt(t));
        const float grime = Noise::Fractal({p.x * 1.2f, p.y * 2.4f}, 3, 3);
        const float k = 0.82f + 0.3f * grime;
        return Color{base.r * k, base.g * k, base.b * k, 1.0f};
    });
    c.Fill(Shape::RoundedBox(a.centre(), a.size() * 0.5f), floor);
    // Seams: rows that widen towards the viewer, and lines that run to a point behind the wall.
    const Color seam = WithAlpha(Color::Hex(0x0b0f16), 0.8f);
    const Color lip = WithAlpha(palette::kSteelPale, 0.35f);
    for (float y = -0.35f, step = 0.3f; y > a.min.y; step *= 1.35f, y -= step) {
        c.Fill(Shape::RoundedBox({0.0f, y}, {a.size().x, 0.012f}), seam);
        c.Fill(Shape::RoundedBox({0.0f, y - 0.03f}, {a.size().x, 0.01f}), lip);
    }
    const Vec2 vanish{0.0f, 5.0f};
    for (float x = GridStart(a.min.x + 0.3f, 1.65f); x <= a.max.x - 0.3f; x += 1.65f) {
        const Vec2 back{x, 0.0f};
        const Vec2 front = vanish + (back - vanish) * ((vanish.y - a.min.y) / vanish.y);
        c.Fill(Shape::Capsule(back, front, 0.012f, 0.03f), seam);
    }
    // The back edge catches the light; a drain grate near the chamber.
    c.Fill(Shape::RoundedBox({0.0f, -0.05f}, {a.size().x, 0.05f}),
           WithAlpha(palette::kSteelPale, 0.7f));
    const Vec2 drain{4.2f, -1.55f};
    c.Draw(Shape::Ellipse(drain, {0.5f, 0.13f}), Brush::Solid(palette::kSteelDark).Outline(0.03f));
    for (int i = -3; i <= 3; ++i)
        c.Fill(
            Shape::Ellipse(drain + Vec2{0.12f * i, 0.0f}, {0.025f, 0.09f - 0.008f * std::abs(i)}),
            Color::Hex(0x06080c));
    // Scuffs and worn paint along the lanes.
    Rng rng(9);
    for (int i = 0; i < 26; ++i) {
        const Vec2 at{rng.Range(a.min.x, a.max.x), rng.Range(a.min.y + 0.3f, -0.4f)};
        c.Fill(Shape::Ellipse(at, {rng.Range(0.2f, 0.7f), rng.Range(0.03f, 0.08f)}),
               WithAlpha(Color::Hex(0x0b0f16), rng.Range(0.1f, 0.25f)), 0.08f);
    }
}

void PaintOuterWall(Canvas& c) {
    const Bounds a = c.area();
    const Shape all = Shape::RoundedBox(a.centre(), a.size() * 0.5f);
    c.Fill(all,
           Paint::Linear({0.0f, 0.0f}, {0.0f, a.max.y}, palette::kSteel, Color::Hex(0x151b26)));
    // Rows of armour plates, each a slightly different shade.
    Rng rng(4);
    const Vec2 half{1.05f, 0.62f};
    for (int row = 0; row < 4; ++row) {
        const float y = 0.45f + half.y + row * (half.y * 2.0f + 0.06f);
        const float shift = (row % 2) * half.x;
        for (float x = a.min.x - shift; x < a.max.x + half.x; x += half.x * 2.0f + 0.06f) {
            const float k = rng.Range(-0.12f, 0.08f) - 0.1f * static_cast<float>(row);
            Plate(c, {x + half.x, y}, half, Brush::Shade(palette::kSteelLight, k), 0.035f);
        }
    }
    // Support columns, and the beam at the foot with its stripe.
    for (float x = -12.0f; x <= 12.5f; x += 4.4f) {
        Style col = Steel(palette::kSteel, a.max.y, 0.0f);
        col.fill = Paint::Linear({x - 0.22f, 0.0f}, {x + 0.22f, 0.0f},
                                 Brush::Shade(palette::kSteelLight, 0.1f), palette::kSteelDark);
        c.Draw(Shape::RoundedBox({x, a.max.y * 0.5f}, {0.22f, a.max.y * 0.5f + 0.1f}, 0.03f), col);
        c.Fill(Shape::RoundedBox({x, a.max.y * 0.5f}, {0.05f, a.max.y * 0.5f + 0.1f}),
               WithAlpha(palette::kSteelDark, 0.6f));
        for (float y = 0.7f; y < a.max.y; y += 0.7f) Brush::Bolt(c, {x, y}, 0.04f);
    }
    c.Draw(Shape::RoundedBox({0.0f, 0.2f}, {a.size().x, 0.2f}),
           Steel(palette::kSteelDark, 0.4f, 0.0f).Outline(0.035f));
    c.Fill(Shape::RoundedBox({0.0f, 0.2f}, {a.size().x, 0.08f}), Brush::Hazard(0.32f));
    Rivets(c, 0.34f, a.min.x + 0.3f, a.max.x, 0.8f, 0.03f);
    // Stencilled markings.
    c.Draw(Shape::RoundedBox({4.0f, 1.05f}, {0.9f, 0.22f}, 0.04f),
           Brush::Flat(WithAlpha(palette::kLabWhite, 0.85f)).Outline(0.025f));
    LabelLines(c, {4.0f, 1.13f}, 1.4f, 3, palette::kSteelDark);
    c.Draw(Shape::RoundedBox({-1.5f, 1.7f}, {0.55f, 0.16f}, 0.03f),
           Brush::Flat(palette::kAlarm).Outline(0.025f));
    LabelLines(c, {-1.5f, 1.75f}, 0.8f, 2, palette::kLabWhite);
}

void PaintCrack1(Canvas& c) {
    // An impact dent and a few short cracks.
    c.Fill(Shape::Circle({}, 0.2f), WithAlpha(palette::kSteelDark, 0.55f), 0.1f);
    c.Fill(Shape::Blob({}, 0.07f, 7, 0.035f, 2.0f, 10.0f), Color::Hex(0x07090d));
    PaintCracks(c, Cracks(17, 5, 0.6f, 0.022f, 0.05f, c.area().Expanded(-0.04f)));
}

void PaintCrack2(Canvas& c) {
    // The hole area is still covered, but broken into plates pushed in along the cracks,
    // with the night showing through the gaps; cracks run further out.
    const Shape hole = HoleShape();
    const Bounds inside = c.area().Expanded(-0.04f);
    const Shape gaps = Cracks(23, 7, 0.9f, 0.07f, 0.02f, inside) & hole.Inflated(-0.02f);
    const Shape chunks = hole.Inflated(0.06f) - gaps;
    Style chunk = Steel(Brush::Shade(palette::kSteelLight, -0.15f), 0.9f, -0.9f);
    chunk.outlineWidth = 0.025f;
    chunk.shadowWidth = 0.07f;
    chunk.highlightWidth = 0.03f;
    chunk.highlight = 0.4f;
    c.Draw(chunks, chunk);
    c.Fill(Shape::Circle({}, 0.5f) & chunks, WithAlpha(palette::kSteelDark, 0.35f), 0.25f);
    PaintCracks(c, Cracks(29, 9, 0.5f, 0.028f, 0.9f, inside) - hole.Inflated(0.02f));
}

void PaintCrack3(Canvas& c) {
    // The wall is open: the cut face of the wall round the hole, bent rebar, long cracks.
    const Shape hole = HoleShape();
    const Shape face = hole.Inflated(0.05f) - hole.Inflated(-0.12f).Translated({0.04f, -0.05f});
    Style cut = Brush::Solid(Color::Hex(0x222a36));
    cut.outlineWidth = 0.03f;
    cut.shadowWidth = 0.06f;
    c.Draw(face, cut);
    Rng rng(41);
    Shape rebar;
    for (int i = 0; i < 9; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + rng.Range(-0.2f, 0.2f)) / 9.0f;
        const Vec2 dir{std::cos(a) * kHole.x, std::sin(a) * kHole.y};
        const Vec2 root = dir * 0.9f;
        const Vec2 tip = root - dir.Rotated(rng.Range(-25.0f, 25.0f)) * rng.Range(0.15f, 0.3f);
        rebar |= Shape::Capsule(root, tip, 0.022f);
    }
    c.Draw(rebar, Brush::Solid(Color::Hex(0x8a5a3b)).Outline(0.018f));
    Shape rim = hole.Inflated(0.14f).Onion(0.07f);
    c.Fill(rim, WithAlpha(palette::kSteelDark, 0.45f), 0.06f);
    PaintCracks(
        c, Cracks(37, 11, 0.6f, 0.032f, 0.95f, c.area().Expanded(-0.04f)) - hole.Inflated(0.03f));
}

void PaintOutside(Canvas& c) {
    const Bounds a = c.area();
    const float horizon = -0.3f;
    c.Fill(Shape::RoundedBox(a.centre(), a.size() * 0.5f),
           Paint::Linear({0.0f, a.max.y}, {0.0f, horizon}, palette::kNightTop, palette::kNightLow));
    // Stars and the moon.
    Rng rng(13);
    for (int i = 0; i < 40; ++i) {
        const Vec2 at{rng.Range(a.min.x, a.max.x), rng.Range(horizon, a.max.y)};
        const float r = rng.Range(0.006f, 0.018f);
        c.Fill(Shape::Circle(at, r * 2.5f), Color{0.8f, 0.85f, 1.0f, 0.15f}, r * 2.0f);
        c.Fill(Shape::Circle(at, r), Color{1.0f, 1.0f, 0.95f, rng.Range(0.6f, 1.0f)});
    }
    Brush::Glow(c, {0.32f, 0.32f}, 0.5f, Color::Hex(0xcfd8ff), 0.35f);
    c.Fill(Shape::Circle({0.32f, 0.32f}, 0.13f) - Shape::Circle({0.39f, 0.36f}, 0.11f),
           Color::Hex(0xf4f1dc));
    // A distant city: towers with lit windows, then a line of trees.
    Color tower = Color::Hex(0x151a33);
    for (float x = a.min.x; x < a.max.x;) {
        const float w = rng.Range(0.12f, 0.3f);
        const float h = rng.Range(0.15f, 0.75f);
        const Vec2 centre{x + w * 0.5f, horizon + h * 0.5f - 0.05f};
        c.Fill(Shape::RoundedBox(centre, {w * 0.5f, h * 0.5f}), tower);
        for (float wy = horizon + 0.04f; wy < horizon + h - 0.08f; wy += 0.07f)
            for (float wx = x + 0.035f; wx < x + w - 0.03f; wx += 0.06f)
                if (rng.Chance(0.35f))
                    c.Fill(Shape::RoundedBox({wx, wy}, {0.012f, 0.016f}),
                           WithAlpha(palette::kCityLight, rng.Range(0.6f, 1.0f)));
        x += w + rng.Range(0.0f, 0.06f);
    }
    c.Fill(Shape::RoundedBox({0.0f, horizon - 0.05f}, {a.size().x, 0.08f}),
           WithAlpha(palette::kCityLight, 0.25f), 0.08f);
    Shape trees = Shape::RoundedBox({0.0f, a.min.y * 0.5f + horizon * 0.5f - 0.1f},
                                    {a.size().x, (horizon - a.min.y) * 0.5f});
    for (float x = a.min.x; x < a.max.x; x += rng.Range(0.12f, 0.2f))
        trees |= Shape::Circle({x, horizon - rng.Range(0.02f, 0.12f)}, rng.Range(0.08f, 0.15f));
    c.Fill(trees, Color::Hex(0x080b14));
    // Only the hole shows it (a little beyond its edge, under the broken rim).
    c.Clip(HoleShape().Inflated(0.06f));
}

void PaintEscapeMask(Canvas& c) {
    c.Fill(HoleShape().Inflated(0.04f), palette::kWhite);
}

void PaintCatwalk(Canvas& c) {
    // The walking surface is the sprite's top edge: brackets down to the wall under a grated
    // deck. Its railing stands against the wall behind, on the back wall.
    const Bounds a = c.area();
    const float deck = -0.03f;
    for (float x = GridStart(a.min.x + 0.3f, 2.4f); x <= a.max.x - 0.3f; x += 2.4f) {
        const Shape bracket =
            Shape::Polygon({{x - 0.08f, deck - 0.1f}, {x + 0.5f, deck - 0.1f}, {x - 0.08f, -0.6f}});
        c.Draw(bracket - Shape::Circle({x + 0.12f, deck - 0.25f}, 0.09f),
               Steel(palette::kSteelLight, deck - 0.1f, -0.6f).Outline(0.025f));
    }
    const Shape slab = Shape::RoundedBox({0.0f, deck - 0.08f}, {a.size().x, 0.08f});
    c.Draw(slab, Steel(palette::kSteelLight, deck, deck - 0.16f));
    c.Fill(slab.Inflated(-0.03f), Paint::Stripes({1.0f, 0.0f}, 0.09f, Color::Hex(0x0d1118),
                                                 WithAlpha(palette::kSteelPale, 0.0f), 0.45f));
    c.Fill(Shape::RoundedBox({0.0f, deck - 0.005f}, {a.size().x, 0.014f}),
           WithAlpha(palette::kLabWhite, 0.55f));
}

void PaintChamber(Canvas& c) {
    // The plinth with its stripes.
    c.Draw(Shape::RoundedBox({0.0f, 0.25f}, {2.7f, 0.22f}, 0.05f),
           Steel(palette::kSteelDark, 0.47f, 0.03f));
    c.Fill(Shape::RoundedBox({0.0f, 0.23f}, {2.6f, 0.09f}), Brush::Hazard(0.3f));
    // The frame around the opening.
    const Shape frame = Shape::RoundedBox({0.0f, 2.35f}, {2.72f, 1.98f}, 0.35f);
    Style metal = Steel(palette::kSteelLight, 4.3f, 0.4f);
    metal.shadowWidth = 0.16f;
    metal.highlightWidth = 0.05f;
    c.Draw(frame - Opening().Inflated(0.06f), metal);
    for (float y = 0.7f; y < 4.1f; y += 0.55f) {
        Brush::Bolt(c, {-2.52f, y}, 0.045f);
        Brush::Bolt(c, {2.52f, y}, 0.045f);
    }
    // Inside: a dark tank lit from below, lights along the back, a grated floor.
    const Shape inside = Opening().Inflated(0.06f);
    c.Draw(inside, Brush::Flat(Color::Hex(0x0d1d26)).Outline(0.04f));
    c.Fill(inside, Paint::Linear({0.0f, kOpeningCentre.y + kOpeningHalf.y}, {0.0f, 0.8f},
                                 Color::Hex(0x0a151c), Color::Hex(0x1f5866)));
    for (float x = -1.8f; x <= 1.8f; x += 1.2f) {
        const Shape tube = Shape::RoundedBox({x, 2.6f}, {0.05f, 1.1f}, 0.05f);
        Brush::Glow(c, {x, 2.6f}, 0.5f, Color::Hex(0x5ce1e6), 0.16f);
        c.Fill(tube, WithAlpha(Color::Hex(0x9ff3ff), 0.55f));
    }
    c.Fill(Shape::RoundedBox({0.0f, 0.9f}, {2.3f, 0.14f}) & inside, Color::Hex(0x14262e));
    c.Fill(Shape::RoundedBox({0.0f, 0.9f}, {2.3f, 0.12f}) & inside,
           Paint::Stripes({1.0f, 0.0f}, 0.12f, Color::Hex(0x061014),
                          WithAlpha(palette::kSteelPale, 0.4f)));
    Brush::Glow(c, {0.0f, 0.9f}, 1.6f, Color::Hex(0x5ce1e6), 0.22f);
    // The housing on top, its amber beacon and label.
    c.Draw(Shape::RoundedBox({0.0f, 4.3f}, {1.4f, 0.2f}, 0.08f),
           Steel(palette::kSteel, 4.5f, 4.1f));
    c.Draw(Shape::Circle({0.0f, 4.5f}, 0.14f) - Shape::HalfPlane({0.0f, 4.45f}, {0.0f, -1.0f}),
           Brush::Solid(palette::kAmber).Outline(0.03f));
    c.Draw(Shape::RoundedBox({-0.8f, 4.3f}, {0.42f, 0.1f}, 0.03f),
           Brush::Flat(palette::kLabWhite).Outline(0.02f));
    LabelLines(c, {-0.8f, 4.34f}, 0.62f, 2, palette::kSteelDark);
    c.Draw(Shape::RoundedBox({0.8f, 4.3f}, {0.42f, 0.1f}, 0.03f),
           Brush::Solid(palette::kHazard).Outline(0.02f));
    LabelLines(c, {0.8f, 4.34f}, 0.62f, 2, palette::kHazardDark);
}

void PaintGlass(Canvas& c) {
    const Shape glass = Opening();
    c.Fill(glass, Paint::Linear({0.0f, 3.9f}, {0.0f, 0.8f}, WithAlpha(palette::kGlass, 0.26f),
                                WithAlpha(palette::kGlass, 0.14f)));
    // Reflections: two slanted bands and a lit rim towards the light.
    for (float x : {-1.2f, -0.55f, 1.3f}) {
        const float w = x > 0.0f ? 0.12f : (x < -1.0f ? 0.28f : 0.1f);
        const Shape band = Shape::RoundedBox({x, 2.35f}, {w, 2.5f}).Rotated(-28.0f, {x, 2.35f});
        c.Fill(band & glass, Color{1.0f, 1.0f, 1.0f, 0.16f});
    }
    c.Fill(glass.Onion(0.05f) & Shape::HalfPlane({0.0f, 2.35f}, {1.0f, -1.0f}),
           Color{1.0f, 1.0f, 1.0f, 0.5f});
    c.Fill(glass.Onion(0.04f), Color{0.6f, 0.85f, 0.95f, 0.35f});
}

void PaintBrokenGlass(Canvas& c) {
    // Jagged pieces left in the frame, the middle gone.
    Rng rng(3);
    std::vector<Vec2> hole;
    const int n = 44;
    for (int i = 0; i < n; ++i) {
        const float a =
            2.0f * kPi * (static_cast<float>(i) + rng.Range(-0.3f, 0.3f)) / static_cast<float>(n);
        // Long daggers of glass reach into the hole between shorter breaks.
        float r = rng.Range(0.84f, 0.97f);
        if (rng.Chance(0.3f)) r = rng.Range(0.55f, 0.72f);
        const Vec2 dir{std::cos(a), std::sin(a)};
        // Push the points towards the rectangle of the opening so the pieces stay thin.
        const float fit =
            1.0f / std::fmax(std::fabs(dir.x) / kOpeningHalf.x, std::fabs(dir.y) / kOpeningHalf.y);
        hole.push_back(kOpeningCentre + dir * fit * r);
    }
    const Shape pieces = Opening() - Shape::Polygon(hole);
    Style s = Brush::Solid(WithAlpha(palette::kGlass, 0.3f));
    s.outline = Color{0.85f, 0.97f, 1.0f, 0.8f};
    s.outlineWidth = 0.018f;
    s.shadow = 0.0f;
    s.highlight = 0.5f;
    s.highlightWidth = 0.04f;
    c.Draw(pieces, s);
    const Shape cracks = Cracks(53, 16, 0.7f, 0.012f, 1.6f, Bounds{-kOpeningHalf, kOpeningHalf})
                             .Translated(kOpeningCentre) &
                         pieces;
    c.Fill(cracks, Color{1.0f, 1.0f, 1.0f, 0.7f});
}

void PaintGlassShard(Canvas& c) {
    const Shape shard =
        Shape::Polygon({{-0.14f, -0.1f}, {0.0f, 0.15f}, {0.06f, 0.02f}, {0.13f, -0.08f}});
    Style s = Brush::Solid(WithAlpha(palette::kGlass, 0.55f));
    s.outline = Color{0.85f, 0.97f, 1.0f, 0.9f};
    s.outlineWidth = 0.015f;
    s.highlight = 0.6f;
    s.highlightWidth = 0.03f;
    c.Draw(shard, s);
}

void PaintLamp(Canvas& c) {
    const float cord = 1.05f;
    c.Draw(Shape::RoundedBox({0.0f, -0.03f}, {0.1f, 0.03f}, 0.015f),
           Steel(palette::kSteelDark, 0.0f, -0.06f));
    c.Draw(Shape::Capsule({0.0f, 0.0f}, {0.0f, -cord}, 0.014f),
           Brush::Flat(Color::Hex(0x1b1e24)).Outline(0.015f));
    // The bulb under the shade, then the shade with its lit inside.
    const Vec2 bulb{0.0f, -cord - 0.34f};
    Brush::Glow(c, bulb, 0.4f, Color::Hex(0xfff1c9), 0.6f);
    c.Draw(Shape::Circle(bulb, 0.1f),
           Brush::Solid(Color::Hex(0xfffbe8)).Outline(0.02f).Shade(0.1f, 0.03f));
    const Shape shade =
        Shape::Polygon(
            {{-0.12f, -cord}, {0.12f, -cord}, {0.46f, -cord - 0.36f}, {-0.46f, -cord - 0.36f}})
            .Inflated(0.025f);
    c.Draw(shade, Steel(Color::Hex(0x4d6b5e), -cord, -cord - 0.38f));
    c.Fill(Shape::Ellipse({0.0f, -cord - 0.37f}, {0.45f, 0.05f}), Color::Hex(0xfff1c9));
    c.Draw(Shape::RoundedBox({0.0f, -cord - 0.01f}, {0.13f, 0.05f}, 0.02f),
           Steel(palette::kSteelDark, -cord + 0.04f, -cord - 0.06f));
}

void PaintHazard(Canvas& c) {
    const Bounds a = c.area();
    const Shape strip = Shape::RoundedBox({}, a.size() * 0.5f - Vec2{0.04f, 0.04f}, 0.04f);
    Style s = Brush::Solid(palette::kHazard);
    s.fill = Brush::Hazard(0.3f);
    s.shadowWidth = 0.05f;
    c.Draw(strip, s);
}

void PaintPuddle(Canvas& c) {
    const Shape puddle = Shape::Ellipse({0.0f, 0.0f}, {0.7f, 0.14f})
                             .SmoothUnion(Shape::Ellipse({-0.45f, 0.05f}, {0.3f, 0.1f}), 0.1f)
                             .SmoothUnion(Shape::Ellipse({0.4f, -0.05f}, {0.35f, 0.11f}), 0.1f);
    c.Fill(puddle,
           Paint::Linear({0.0f, 0.15f}, {0.0f, -0.15f}, WithAlpha(Color::Hex(0x4a6c8c), 0.75f),
                         WithAlpha(Color::Hex(0x1d2a3c), 0.8f)));
    c.Fill(puddle.Onion(0.02f), WithAlpha(palette::kSteelPale, 0.6f));
    // Reflections of the lamp and the room's light.
    c.Fill(Shape::Ellipse({-0.15f, 0.03f}, {0.3f, 0.025f}), Color{0.9f, 0.95f, 1.0f, 0.45f}, 0.03f);
    c.Fill(Shape::Ellipse({0.35f, -0.04f}, {0.12f, 0.015f}), Color{0.9f, 0.95f, 1.0f, 0.35f},
           0.02f);
}

void PaintWire(Canvas& c) {
    // A cable hanging from a conduit box, sagging, its end stripped and frayed.
    c.Draw(Shape::RoundedBox({0.0f, -0.06f}, {0.14f, 0.07f}, 0.02f),
           Steel(palette::kSteelLight, 0.0f, -0.13f));
    std::vector<Vec2> path;
    for (int i = 0; i <= 14; ++i) {
        const float t = static_cast<float>(i) / 14.0f;
        path.push_back({0.16f * std::sin(t * 3.4f) - 0.02f * t, -0.1f - 1.35f * t});
    }
    Shape cable;
    for (std::size_t i = 1; i < path.size(); ++i)
        cable |= Shape::Capsule(path[i - 1], path[i], 0.03f);
    c.Draw(cable, Brush::Solid(Color::Hex(0x262a31)).Shade(0.3f, 0.02f));
    c.Draw(Shape::Capsule(path[9], path[10], 0.034f),
           Brush::Solid(palette::kHazard).Outline(0.02f));
    const Vec2 end = path.back();
    Shape copper;
    for (float a : {-25.0f, 0.0f, 22.0f})
        copper |= Shape::Capsule(end, end + Vec2{0.0f, -0.14f}.Rotated(a), 0.01f);
    c.Draw(copper, Brush::Solid(Color::Hex(0xe08a3c)).Outline(0.012f));
    Brush::Glow(c, end + Vec2{0.0f, -0.14f}, 0.14f, Color::Hex(0x9fe8ff), 0.5f);
}

void PaintSecurityCam(Canvas& c) {
    // Turns about its ball joint at the pivot; looks right.
    c.Draw(Shape::Capsule({0.0f, 0.0f}, {0.22f, 0.06f}, 0.045f),
           Steel(palette::kSteelDark, 0.1f, -0.05f));
    const Shape body = Shape::RoundedBox({0.48f, 0.12f}, {0.3f, 0.12f}, 0.06f);
    c.Draw(body, Steel(palette::kLabWhite, 0.24f, 0.0f));
    c.Draw(Shape::RoundedBox({0.84f, 0.12f}, {0.08f, 0.1f}, 0.03f),
           Steel(palette::kSteelDark, 0.22f, 0.02f));
    c.Fill(Shape::Circle({0.9f, 0.12f}, 0.05f), Color::Hex(0x0e2333));
    Brush::Gloss(c, {0.89f, 0.14f}, {0.02f, 0.015f}, 0.0f, 0.8f);
    c.Draw(Shape::RoundedBox({0.46f, 0.27f}, {0.28f, 0.03f}, 0.02f),
           Steel(palette::kSteel, 0.3f, 0.24f));
    c.Fill(Shape::Circle({0.3f, 0.12f}, 0.025f), palette::kAlarm);
    Brush::Glow(c, {0.3f, 0.12f}, 0.07f, palette::kAlarm, 0.6f);
    c.Draw(Shape::Circle({0.0f, 0.0f}, 0.07f), Steel(palette::kSteel, 0.07f, -0.07f));
}

void PaintSmasher(Canvas& c) {
    Canvas big = c.Placed({0.0f, 0.03f}, 1.3f);
    PaintCreature(big, palette::kViolet, palette::kMagenta);
}

void PaintConsole(Canvas& c) {
    // A desk with a sloped control board and two screens on top.
    const Shape desk = Shape::Polygon({{-0.6f, 0.0f},
                                       {0.6f, 0.0f},
                                       {0.6f, 0.44f},
                                       {0.5f, 0.58f},
                                       {-0.5f, 0.58f},
                                       {-0.6f, 0.44f}});
    c.Draw(desk, Steel(palette::kSteelLight, 0.58f, 0.0f));
    c.Fill(Shape::RoundedBox({0.0f, 0.22f}, {0.5f, 0.15f}, 0.03f),
           WithAlpha(palette::kSteelDark, 0.7f));
    c.Fill(Shape::RoundedBox({0.0f, 0.05f}, {0.58f, 0.035f}), Brush::Hazard(0.12f));
    const Color lamps[] = {palette::kAlarm, palette::kAmber, palette::kToxic, palette::kCyan};
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{-0.4f + 0.13f * static_cast<float>(i), 0.51f};
        c.Draw(Shape::Circle(at, 0.032f),
               Brush::Solid(lamps[i % 4]).Outline(0.014f).Shade(0.3f, 0.015f));
    }
    c.Draw(Shape::Capsule({0.36f, 0.3f}, {0.45f, 0.42f}, 0.02f),
           Steel(palette::kSteelPale, 0.42f, 0.28f));
    c.Draw(Shape::Circle({0.45f, 0.42f}, 0.04f), Brush::Solid(palette::kAlarm).Outline(0.014f));
    for (float x : {-0.3f, 0.3f}) {
        c.Draw(Shape::RoundedBox({x, 0.64f}, {0.04f, 0.06f}),
               Steel(palette::kSteelDark, 0.7f, 0.58f));
        const Vec2 mid{x, 0.84f};
        c.Draw(Shape::RoundedBox(mid, {0.27f, 0.18f}, 0.035f),
               Steel(palette::kSteelDark, mid.y + 0.18f, mid.y - 0.18f));
        const Shape screen = Shape::RoundedBox(mid, {0.22f, 0.135f}, 0.02f);
        c.Fill(screen, Paint::Linear({0.0f, mid.y + 0.13f}, {0.0f, mid.y - 0.13f},
                                     Color::Hex(0x1f7a86), Color::Hex(0x0f3a44)));
        if (x < 0.0f) {
            Shape wave;
            const auto at = [&](float t) {
                return Vec2{x - 0.19f + 0.38f * t,
                            mid.y + 0.07f * std::sin(t * 14.0f) * (1.0f - t * 0.5f)};
            };
            for (int i = 0; i < 12; ++i)
                wave |= Shape::Capsule(at(static_cast<float>(i) / 12.0f),
                                       at(static_cast<float>(i + 1) / 12.0f), 0.01f);
            c.Fill(wave, Color::Hex(0x9ff3ff));
        } else {
            for (int i = 0; i < 5; ++i) {
                const float h = 0.035f + 0.035f * static_cast<float>((i * 7) % 4);
                c.Fill(Shape::RoundedBox({x - 0.15f + 0.075f * i, mid.y - 0.11f + h}, {0.022f, h}),
                       Color::Hex(0x9ff3ff));
            }
        }
        c.Fill(screen & Shape::HalfPlane(mid + Vec2{0.0f, 0.05f}, {1.0f, -1.0f}),
               Color{1.0f, 1.0f, 1.0f, 0.08f});
    }
}

}  // namespace art
