/*
 * Composites one straight-alpha picture onto another by walking target pixels and mapping each
 * back into the source, so enlarged or turned pictures get no holes. Draw finds the target box
 * that the source covers, undoes the placement for each pixel in it and blends what Sample returns
 * in premultiplied form, with Byte clamping and rounding the result for storage. Checker
 * overwrites pixels instead of blending, and Fill is a Checker with one colour.
 */
#include "tools/artsheet/Blitter.h"

#include <algorithm>
#include <cmath>

using eng::Color;
using eng::Vec2;

namespace {

// Bilinear sample of premultiplied colour at source pixel coordinates (centres at +0.5).
Color Sample(const eng::Image& src, float u, float v) {
    // The half-pixel shift puts pixel centres on whole numbers: u = 3.5 becomes 3.0, so column 3
    // gets all the weight.
    u -= 0.5f;
    v -= 0.5f;
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
    Color sum{0, 0, 0, 0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int x = x0 + i, y = y0 + j;
            // Neighbours outside the source add nothing and the weights are not renormalised, so
            // borders fade towards transparent.
            if (x < 0 || y < 0 || x >= src.width || y >= src.height) continue;
            const float w = (i ? fx : 1.0f - fx) * (j ? fy : 1.0f - fy);
            const std::uint8_t* p = src.Pixel(x, y);
            const float a = p[3] / 255.0f;
            // Weighting colour by alpha keeps the hidden colour of transparent pixels from
            // bleeding into edges.
            sum.r += p[0] / 255.0f * a * w;
            sum.g += p[1] / 255.0f * a * w;
            sum.b += p[2] / 255.0f * a * w;
            sum.a += a * w;
        }
    return sum;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(eng::Clamp01(v) * 255.0f));
}

}  // namespace

void Blitter::Draw(eng::Image& target, const eng::Image& source, const Placement& place) {
    if (source.empty() || place.scale <= 0.0f) return;
    const float rad = place.degrees * 0.017453292f;
    // Screen y goes down, so a counter-clockwise turn on screen is clockwise in pixel space.
    const float c = std::cos(rad), s = std::sin(rad);
    // Scales, mirrors, then turns about the pivot. The pixel loop undoes these steps in reverse
    // order, so the two must change together.
    const auto toTarget = [&](Vec2 p) {
        Vec2 d = (p - place.pivot) * place.scale;
        if (place.flipX) d.x = -d.x;
        return place.at + Vec2{d.x * c + d.y * s, -d.x * s + d.y * c};
    };
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vec2 corner :
         {Vec2{0, 0}, Vec2{static_cast<float>(source.width), 0},
          Vec2{0, static_cast<float>(source.height)},
          Vec2{static_cast<float>(source.width), static_cast<float>(source.height)}}) {
        const Vec2 t = toTarget(corner);
        minX = std::min(minX, t.x);
        maxX = std::max(maxX, t.x);
        minY = std::min(minY, t.y);
        maxY = std::max(maxY, t.y);
    }
    // Clipping to the target here keeps every Pixel call in the loop in range; x1 and y1 are
    // exclusive.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(target.width, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(target.height, static_cast<int>(std::ceil(maxY)));
    const float inv = 1.0f / place.scale;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec2 d =
                Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - place.at;
            Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
            if (place.flipX) local.x = -local.x;
            const Vec2 src = place.pivot + local * inv;
            Color col = Sample(source, src.x, src.y);
            if (col.a <= 0.0f) continue;
            col = {col.r * place.tint.r, col.g * place.tint.g, col.b * place.tint.b,
                   col.a * place.tint.a};
            // The tint's alpha must scale the colour as well as the alpha, or the sample would
            // stop being premultiplied.
            col.r *= place.tint.a;
            col.g *= place.tint.a;
            col.b *= place.tint.a;
            std::uint8_t* p = target.Pixel(x, y);
            const float da = p[3] / 255.0f;
            if (place.additive) {
                // Adding leaves the target's alpha as it was; Byte caps sums above 1 at 255.
                p[0] = Byte(p[0] / 255.0f + col.r);
                p[1] = Byte(p[1] / 255.0f + col.g);
                p[2] = Byte(p[2] / 255.0f + col.b);
                continue;
            }
            // Premultiplied over onto a straight-alpha target.
            const float oa = col.a + da * (1.0f - col.a);
            // A fully transparent result would divide by zero below.
            if (oa <= 0.0f) continue;
            const float keep = da * (1.0f - col.a);
            p[0] = Byte((col.r + p[0] / 255.0f * keep) / oa);
            p[1] = Byte((col.g + p[1] / 255.0f * keep) / oa);
            p[2] = Byte((col.b + p[2] / 255.0f * keep) / oa);
            p[3] = Byte(oa);
        }
}

void Blitter::Checker(eng::Image& target, int x, int y, int w, int h, int cell, Color a, Color b) {
    for (int j = std::max(0, y); j < std::min(target.height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(target.width, x + w); ++i) {
            // Counting from x and y, not from the clipped start, keeps the pattern in place when
            // the rectangle begins off the target. The cell size must not be zero.
            const Color& c = (((i - x) / cell + (j - y) / cell) % 2 == 0) ? a : b;
            std::uint8_t* p = target.Pixel(i, j);
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = 255;
        }
}

void Blitter::Fill(eng::Image& target, int x, int y, int w, int h, Color color) {
    Checker(target, x, y, w, h, 1 << 20, color, color);
}
