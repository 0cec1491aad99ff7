#pragma once

#include "content/art/Bounds.h"
#include "content/art/Paint.h"
#include "content/art/Shape.h"
#include "content/art/Style.h"
#include "platform/render/Image.h"

namespace art {

// Paints shapes into an image, anti-aliased, compositing each one over what is already there
// (straight alpha, "over"). Shapes are given in units with y up; `pixelsPerUnit` maps them to
// pixels and the unit origin sits at `pivot`, a fraction of the image from its bottom left, so
// a sprite's painter draws around the sprite's own pivot.
class Canvas {
  public:
    Canvas(eng::Image& image, float pixelsPerUnit, eng::Vec2 pivot);

    eng::Image& image() { return *image_; }
    float pixelsPerUnit() const { return ppu_; }
    // The size of one pixel in units.
    float pixel() const { return 1.0f / ppu_; }
    // The whole image, in units.
    Bounds area() const;
    // This image with the unit origin moved to `origin` and units `scale` times as large, to
    // paint a part drawn around its own origin somewhere else.
    Canvas Placed(eng::Vec2 origin, float scale = 1.0f) const;

    // Fills the shape; its edge fades over one pixel, or over `feather` units when wider.
    void Fill(const Shape& shape, const Paint& paint, float feather = 0.0f, float opacity = 1.0f);
    // Fills the shape with the style's paint, outline and shading.
    void Draw(const Shape& shape, const Style& style);
    // Keeps only what lies inside the shape.
    void Clip(const Shape& shape, float feather = 0.0f);
    // Removes what lies inside the shape.
    void Erase(const Shape& shape, float feather = 0.0f);

    // Coverage of a pixel whose centre lies `distance` units from an edge fading over `width`.
    static float Coverage(float distance, float width);

  private:
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    PixelRect PixelsOf(const Bounds& b) const;
    // Visits the pixels of `r` tile by tile. A tile that lies wholly more than `outside` units
    // beyond the shape's edge is skipped; one wholly more than `inside` units within it calls
    // solid(pixel, position) for each of its pixels without sampling the shape; the others
    // call tile(centre, distance at the centre, reach) first (every point of the tile lies
    // within `reach` units of its centre, with a margin for distances that are estimates),
    // then edge(pixel, position, sample) for each pixel, where sample() is the shape's
    // distance there.
    template <typename Tile, typename Solid, typename Edge>
    void Scan(const Shape& shape, PixelRect r, float outside, float inside, Tile tile, Solid solid,
              Edge edge);
    eng::Vec2 UnitsAt(int x, int y) const {
        return {(static_cast<float>(x) + 0.5f - originX_) / ppu_,
                (originY_ - static_cast<float>(y) - 0.5f) / ppu_};
    }

    eng::Image* image_;
    float ppu_;
    float originX_;  // the unit origin, in pixels from the top left
    float originY_;
};

}  // namespace art
