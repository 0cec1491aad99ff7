// Effects are painted white and light grey: the particle systems tint them, blood with the
// goo colour of the creature that bled, flames orange, sparks yellow. Lights (glow, flash,
// flame, sparks, laser dot) have no outline and fade out softly, for additive drawing; the
// solid bits (droplets, splats, ash, shards) keep a thin outline so they read on the floor.

#include <cmath>

#include "content/art/Brush.h"
#include "content/art/Noise.h"
#include "content/art/Painters.h"
#include "content/art/Palette.h"
#include "content/art/Rng.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

Color White(float alpha) {
    return {1.0f, 1.0f, 1.0f, alpha};
}

// White whose alpha falls from `core` at the centre to nothing at `radius`, smoothly.
Paint Falloff(Vec2 centre, float radius, float core) {
    return Paint::Custom([=](Vec2 p) {
        const float t = eng::Clamp01((p - centre).Length() / radius);
        const float k = (1.0f - t * t);
        return White(core * k * k);
    });
}

Style Bit() {
    Style s = Brush::Tintable();
    s.outline = Color::Hex(0x2a2f38);
    s.outlineWidth = 0.015f;
    s.shadowWidth = 0.03f;
    s.highlightWidth = 0.015f;
    return s;
}

}  // namespace

void PaintSoft(Canvas& c) {
    const float r = c.area().size().x * 0.5f;
    c.Fill(Shape::Circle({}, r), Falloff({}, r, 1.0f));
}

void PaintSpark(Canvas& c) {
    // A streak along +x with a bright head.
    const Shape streak = Shape::Capsule({-0.28f, 0.0f}, {0.25f, 0.0f}, 0.006f, 0.035f);
    c.Fill(streak.Inflated(0.03f), White(0.35f), 0.04f);
    c.Fill(streak, White(1.0f));
}

void PaintDroplet(Canvas& c) {
    const Shape drop = Shape::Capsule({0.0f, -0.03f}, {0.0f, 0.10f}, 0.075f, 0.012f);
    c.Draw(drop, Bit());
    Brush::Gloss(c, {-0.025f, -0.0f}, {0.018f, 0.028f}, -10.0f, 0.8f);
}

void PaintBloodSplat(Canvas& c) {
    // A central pool with lobes, thrown drops and a few streaks, melted together.
    Rng rng(5);
    Shape splat = Shape::Blob({}, 0.22f, 7, 0.05f, 1.0f, 20.0f);
    for (int i = 0; i < 7; ++i) {
        const float a = 0.9f * static_cast<float>(i) + rng.Range(-0.3f, 0.3f);
        const Vec2 dir{std::cos(a), std::sin(a)};
        const float reach = rng.Range(0.24f, 0.36f);
        const float r = rng.Range(0.045f, 0.08f);
        splat = splat.SmoothUnion(Shape::Capsule(dir * 0.12f, dir * reach, 0.07f, r * 0.7f), 0.06f);
        splat = splat.SmoothUnion(Shape::Circle(dir * reach, r), 0.05f);
    }
    for (int i = 0; i < 6; ++i) {
        const float a = rng.Range(0.0f, 6.28f);
        const Vec2 at = Vec2{std::cos(a), std::sin(a)} * rng.Range(0.38f, 0.46f);
        splat |= Shape::Circle(at, rng.Range(0.018f, 0.035f));
    }
    Style s = Bit();
    s.shadowWidth = 0.05f;
    s.highlightWidth = 0.03f;
    c.Draw(splat, s);
    Brush::Gloss(c, {-0.07f, 0.07f}, {0.07f, 0.03f}, 30.0f, 0.45f);
}

void PaintAsh(Canvas& c) {
    const Shape flake = Shape::Polygon({{-0.09f, -0.02f},
                                        {-0.03f, 0.08f},
                                        {0.06f, 0.07f},
                                        {0.09f, -0.01f},
                                        {0.02f, -0.08f},
                                        {-0.05f, -0.07f}});
    Style s = Bit();
    s.fill = Color::Hex(0xd8d8d8);
    c.Draw(flake, s);
    c.Fill(Shape::Circle({0.01f, 0.0f}, 0.025f), Color::Hex(0xb0b0b0));
}

void PaintSmoke(Canvas& c) {
    // Overlapping puffs, lighter on top, their edges soft and ragged.
    Shape puff = Shape::Circle({-0.22f, -0.08f}, 0.28f) | Shape::Circle({0.20f, -0.10f}, 0.30f) |
                 Shape::Circle({0.0f, 0.14f}, 0.34f) | Shape::Circle({-0.30f, 0.18f}, 0.18f) |
                 Shape::Circle({0.32f, 0.16f}, 0.2f);
    const Paint shade = Paint::Custom([](Vec2 p) {
        const float n = Noise::Fractal(p * 5.0f, 3, 17);
        const float v = 0.72f + 0.28f * eng::Clamp01(0.5f + p.y * 1.2f) + (n - 0.5f) * 0.15f;
        return Color{v, v, v, 0.55f + 0.35f * n};
    });
    c.Fill(puff.Inflated(-0.02f), shade, 0.14f);
}

void PaintFlame(Canvas& c) {
    // A tongue pointing up: a bright core inside a softer body with a wavy edge.
    const Shape body =
        Shape::Capsule({0.0f, -0.30f}, {0.0f, 0.38f}, 0.24f, 0.02f)
            .SmoothUnion(Shape::Capsule({0.10f, -0.10f}, {0.16f, 0.22f}, 0.08f, 0.01f), 0.1f)
            .SmoothUnion(Shape::Capsule({-0.10f, -0.05f}, {-0.15f, 0.14f}, 0.08f, 0.01f), 0.1f);
    const Paint heat = Paint::Custom([](Vec2 p) {
        const float v = 0.78f + 0.22f * eng::Clamp01(0.4f - p.y);
        return Color{v, v, v, 0.9f};
    });
    c.Fill(body, heat, 0.08f);
    const Shape core = Shape::Capsule({0.0f, -0.28f}, {0.0f, 0.12f}, 0.13f, 0.02f);
    c.Fill(core, White(1.0f), 0.08f);
}

void PaintMuzzle(Canvas& c) {
    // A flash bursting from the muzzle (the pivot) towards +x: a fat forward lobe, rays that
    // shorten towards the sides, a hot round core, over a soft glow.
    std::vector<Vec2> rays;
    const float lengths[] = {0.95f, 0.62f, 0.40f, 0.28f, 0.12f, 0.28f, 0.40f, 0.62f};
    const Vec2 centre{0.2f, 0.0f};
    for (int i = 0; i < 16; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
        const float r = (i % 2 == 0) ? lengths[i / 2] : 0.15f;
        rays.push_back(centre + Vec2{std::cos(a) * r, std::sin(a) * r * 0.85f});
    }
    Brush::Glow(c, {0.35f, 0.0f}, 0.5f, palette::kWhite, 0.6f);
    const Shape star = Shape::Polygon(rays).Inflated(0.02f);
    c.Fill(star, White(0.75f), 0.03f);
    c.Fill(star.Inflated(-0.06f), White(0.95f), 0.03f);
    c.Fill(Shape::Ellipse({0.26f, 0.0f}, {0.2f, 0.12f}), White(1.0f), 0.05f);
}

void PaintGlow(Canvas& c) {
    const float r = c.area().size().x * 0.5f;
    c.Fill(Shape::Circle({}, r), Paint::Custom([r](Vec2 p) {
               const float t = eng::Clamp01(p.Length() / r);
               const float k = 1.0f - t;
               return White(k * k * (0.6f + 0.4f * k));
           }));
}

void PaintLaserDot(Canvas& c) {
    const float r = c.area().size().x * 0.5f;
    c.Fill(Shape::Circle({}, r), Falloff({}, r, 0.6f));
    c.Fill(Shape::Circle({}, r * 0.28f), White(1.0f), r * 0.1f);
}

void PaintShard(Canvas& c) {
    const Shape shard = Shape::Polygon({{-0.12f, -0.08f}, {0.02f, 0.13f}, {0.11f, -0.04f}});
    Style s = Bit();
    s.fill = White(0.85f);
    c.Draw(shard, s);
    c.Fill(Shape::Capsule({-0.07f, -0.04f}, {0.01f, 0.08f}, 0.012f), White(0.9f));
}

}  // namespace art
