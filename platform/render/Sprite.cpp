/*
 * Creates sprites with a fresh serial each and paints their pixels lazily, keeping the result for
 * later calls to image.
 */
#include "platform/render/Sprite.h"

namespace eng {
namespace {

std::uint32_t g_lastSpriteSerial = 0;

}  // namespace

Sprite::Sprite(std::string name, int widthPx, int heightPx, Vec2 pivot, float pixelsPerUnit,
               Painter painter)
    : serial_(++g_lastSpriteSerial),
      name_(std::move(name)),
      widthPx_(widthPx),
      heightPx_(heightPx),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      painter_(std::move(painter)) {}

const Image& Sprite::image() const {
    // A copy of a painted sprite carries its pixels along.
    if (!painted_) {
        painted_ = true;
        image_ = Paint();
    }
    return image_;
}

Image Sprite::Paint() const {
    Image image(widthPx_, heightPx_);
    if (painter_) painter_(image);
    return image;
}

}  // namespace eng
