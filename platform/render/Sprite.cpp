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
    if (!painted_) {
        painted_ = true;
        image_ = Image(widthPx_, heightPx_);
        if (painter_) painter_(image_);
    }
    return image_;
}

void Sprite::ReleaseImage() const {
    image_ = Image();
    painted_ = false;
}

}  // namespace eng
