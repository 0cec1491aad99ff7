/*
 * Turns a painter that works in units about its origin into a library sprite sized in pixels,
 * handing over a callback that wraps the image in a Canvas.
 */
#include "content/art/PaintedSprite.h"

#include <cmath>
#include <utility>

#include "content/art/Canvas.h"
#include "platform/render/SpriteLibrary.h"

namespace art {

eng::Sprite& RegisterPainted(std::string name, const Bounds& extent, float pixelsPerUnit,
                             std::function<void(Canvas&)> paint) {
    const eng::Vec2 size = extent.size();
    // The pivot is a fraction of the size: x from -1 to 3 gives 0.25.
    const eng::Vec2 pivot{-extent.min.x / size.x, -extent.min.y / size.y};
    return eng::SpriteLibrary::Register(
        std::move(name), static_cast<int>(std::lround(size.x * pixelsPerUnit)),
        static_cast<int>(std::lround(size.y * pixelsPerUnit)), pivot, pixelsPerUnit,
        [paint = std::move(paint), pixelsPerUnit, pivot](eng::Image& image) {
            Canvas canvas(image, pixelsPerUnit, pivot);
            paint(canvas);
        });
}

}  // namespace art
