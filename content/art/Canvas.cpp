#include "content/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

// The light comes from the top left.
const Vec2 kToLight = Vec2{-1.0f, 1.0f}.Normalized();

float SmoothStep(float edge0, float edge1, float x) {
    const float t = eng::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(eng::Clamp01(v) * 255.0f + 0.5f);
}

// Straight-alpha "over" of colour `c` with coverage `alpha` onto pixel `d`.
void BlendOver(std::uint8_t* d, Color c, float alpha) {
    const float sa = eng::Clamp01(c.a * alpha);
    if (sa <= 0.0f) return;
    if (sa >= 1.0f || d[3] == 0) {
        d[0] = ToByte(c.r);
        d[1] = ToByte(c.g);
        d[2] = ToByte(c.b);
        d[3] = ToByte(sa);
        return;
    }
    const float da = d[3] / 255.0f;
    const float keep = da * (1.0f - sa);
    const float oa = sa + keep;
    const float inv = 1.0f / oa;
    d[0] = ToByte((c.r * sa + d[0] / 255.0f * keep) * inv);
    d[1] = ToByte((c.g * sa + d[1] / 255.0f * keep) * inv);
    d[2] = ToByte((c.b * sa + d[2] / 255.0f * keep) * inv);
    d[3] = ToByte(oa);
}

// How a shading band, SmoothStep(-soft, soft, distance) of a moved shape, lies over one tile:
// 0 wherever the distance is at most -soft, 1 wherever it is at least soft.
enum class Band : std::uint8_t { Off, On, Crossing };

// From the moved shape's distance at the tile's centre; `reach` bounds how much it changes
// within the tile.
Band BandOver(float centreDistance, float reach, float soft) {
    if (centreDistance + reach <= -soft) return Band::Off;
    if (centreDistance - reach >= soft) return Band::On;
    return Band::Crossing;
}

float BandAt(Band band, const Shape& shape, Vec2 moved, float soft) {
    if (band == Band::Off) return 0.0f;
    if (band == Band::On) return 1.0f;
    return SmoothStep(-soft, soft, shape.Distance(moved));
}

}  // namespace

Canvas::Canvas(eng::Image& image, float pixelsPerUnit, Vec2 pivot)
    : image_(&image),
      ppu_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f),
      originX_(pivot.x * static_cast<float>(image.width)),
      originY_((1.0f - pivot.y) * static_cast<float>(image.height)) {}

Bounds Canvas::area() const {
    return {{-originX_ / ppu_, (originY_ - static_cast<float>(image_->height)) / ppu_},
            {(static_cast<float>(image_->width) - originX_) / ppu_, originY_ / ppu_}};
}

Canvas Canvas::Placed(Vec2 origin, float scale) const {
    Canvas placed = *this;
    placed.originX_ = originX_ + origin.x * ppu_;
    placed.originY_ = originY_ - origin.y * ppu_;
    placed.ppu_ = ppu_ * (scale > 0.0f ? scale : 1.0f);
    return placed;
}

float Canvas::Coverage(float distance, float width) {
    return eng::Clamp01(0.5f - distance / width);
}

Canvas::PixelRect Canvas::PixelsOf(const Bounds& b) const {
    if (b.empty()) return {0, 0, 0, 0};
    const auto clampTo = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    return {clampTo(std::floor(b.min.x * ppu_ + originX_), image_->width),
            clampTo(std::floor(originY_ - b.max.y * ppu_), image_->height),
            clampTo(std::ceil(b.max.x * ppu_ + originX_), image_->width),
            clampTo(std::ceil(originY_ - b.min.y * ppu_), image_->height)};
}

template <typename Tile, typename Solid, typename Edge>
void Canvas::Scan(const Shape& shape, PixelRect r, float outside, float inside, Tile tile,
                  Solid solid, Edge edge) {
    constexpr int kTile = 8;
    // Distances change by at most one unit per unit moved; the margin covers the shapes whose
    // distance is a close estimate rather than exact.
    const float reach = 1.3f * 0.70710678f * static_cast<float>(kTile) / ppu_;
    for (int ty = r.y0; ty < r.y1; ty += kTile)
        for (int tx = r.x0; tx < r.x1; tx += kTile) {
            const int x1 = std::min(tx + kTile, r.x1), y1 = std::min(ty + kTile, r.y1);
            const Vec2 centre{(static_cast<float>(tx + x1) * 0.5f - originX_) / ppu_,
                              (originY_ - static_cast<float>(ty + y1) * 0.5f) / ppu_};
            const float d = shape.Distance(centre);
            if (d - reach > outside) continue;
            const bool deep = d + reach < -inside;
            if (!deep) tile(centre, d, reach);
            for (int y = ty; y < y1; ++y)
                for (int x = tx; x < x1; ++x) {
                    const Vec2 p = UnitsAt(x, y);
                    if (deep)
                        solid(image_->Pixel(x, y), p);
                    else
                        edge(image_->Pixel(x, y), p, [&shape, p] { return shape.Distance(p); });
                }
        }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float feather, float opacity) {
    const float width = std::max(feather, pixel());
    const float px = pixel();
    const bool soft = feather > px;
    Scan(
        shape, PixelsOf(shape.bounds().Expanded(width)), width * 0.5f, width * 0.5f,
        [](Vec2, float, float) {},
        [&](std::uint8_t* d, Vec2 p) { BlendOver(d, paint.At(p, px), opacity); },
        [&](std::uint8_t* d, Vec2 p, auto distance) {
            float cover = Coverage(distance(), width);
            if (cover <= 0.0f) return;
            if (soft) cover = SmoothStep(0.0f, 1.0f, cover);
            BlendOver(d, paint.At(p, px), cover * opacity);
        });
}

void Canvas::Draw(const Shape& shape, const Style& style) {
    const float px = pixel();
    const float ow = std::max(style.outlineWidth, 0.0f);
    const Vec2 toShade = kToLight * -style.shadowWidth;
    const Vec2 toLight = kToLight * style.highlightWidth;
    const float shadeSoft = std::max(px, style.shadowWidth * 0.35f);
    const float lightSoft = std::max(px, style.highlightWidth * 0.35f);
    const bool shaded = style.shadow > 0.0f && style.shadowWidth > 0.0f;
    const bool lit = style.highlight > 0.0f && style.highlightWidth > 0.0f;
    // Deeper inside than this, neither crescent reaches.
    const float bands = std::max(shaded ? style.shadowWidth + shadeSoft : 0.0f,
                                 lit ? style.highlightWidth + lightSoft : 0.0f);
    // Each edge tile learns from samples at its centre whether it lies wholly a pixel or more
    // inside the shape (every pixel covered by the fill: the shape need not be sampled per
    // pixel), and whether a crescent's band is wholly off (0) or wholly on (1) over it; only
    // the tiles that a band crosses sample the moved shape per pixel.
    bool within = false;
    Band shade = Band::Crossing, light = Band::Crossing;
    Scan(
        shape, PixelsOf(shape.bounds().Expanded(ow + 2.0f * px)), ow + px, px + bands,
        [&](Vec2 centre, float distance, float reach) {
            within = distance + reach <= -px;
            if (shaded) shade = BandOver(shape.Distance(centre + toShade), reach, shadeSoft);
            if (lit) light = BandOver(shape.Distance(centre + toLight), reach, lightSoft);
        },
        [&](std::uint8_t* d, Vec2 p) { BlendOver(d, style.fill.At(p, px), style.opacity); },
        [&](std::uint8_t* d, Vec2 p, auto sample) {
            float outer = 1.0f, inner = 1.0f;
            if (!within) {
                const float distance = sample();
                outer = Coverage(distance - ow, px);
                if (outer <= 0.0f) return;
                inner = ow > 0.0f ? Coverage(distance, px) : outer;
            }
            Color c = style.outline;
            if (inner > 0.0f) {
                Color f = style.fill.At(p, px);
                if (shaded) {
                    // Inside, but outside the shape moved towards the light: the crescent
                    // along the edges that face away from it (and the other way round for
                    // the lit crescent).
                    const float band = BandAt(shade, shape, p + toShade, shadeSoft);
                    const float k = 1.0f - style.shadow * band;
                    f = {f.r * k, f.g * k, f.b * k, f.a};
                }
                if (lit) {
                    const float band = BandAt(light, shape, p + toLight, lightSoft);
                    const float k = style.highlight * band;
                    f = {f.r + (1.0f - f.r) * k, f.g + (1.0f - f.g) * k, f.b + (1.0f - f.b) * k,
                         f.a};
                }
                c = ow > 0.0f ? Color::Lerp(style.outline, f, inner) : f;
            }
            BlendOver(d, c, outer * style.opacity);
        });
}

void Canvas::Clip(const Shape& shape, float feather) {
    // Everything outside the shape's edge goes; the inside stays as it is.
    Erase(Shape::RoundedBox(area().centre(), area().size()) - shape, feather);
}

void Canvas::Erase(const Shape& shape, float feather) {
    const float width = std::max(feather, pixel());
    Scan(
        shape, PixelsOf(shape.bounds().Expanded(width)), width * 0.5f, width * 0.5f,
        [](Vec2, float, float) {}, [](std::uint8_t* d, Vec2) { d[3] = 0; },
        [&](std::uint8_t* d, Vec2, auto distance) {
            d[3] = ToByte(d[3] / 255.0f * (1.0f - Coverage(distance(), width)));
        });
}

}  // namespace art
