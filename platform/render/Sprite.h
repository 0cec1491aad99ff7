#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace eng {

// A picture that renderers draw. Its pixels are painted by code the first time a backend
// needs them (the headless backend never does), so building a scene costs no painting.
class Sprite {
  public:
    using Painter = std::function<void(Image&)>;

    Sprite(std::string name, int widthPx, int heightPx, Vec2 pivot, float pixelsPerUnit,
           Painter painter);

    const std::string& name() const { return name_; }
    int widthPx() const { return widthPx_; }
    int heightPx() const { return heightPx_; }
    // Pivot as a fraction of the size from the bottom left (0.5, 0.5 is the centre).
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in scene units.
    Vec2 size() const { return {widthPx_ / pixelsPerUnit_, heightPx_ / pixelsPerUnit_}; }

    // The painted pixels (painted on first use and kept).
    const Image& image() const;
    // A freshly painted copy of the pixels, leaving the sprite's own alone; a copy of the
    // sprite may paint on any thread.
    Image Paint() const;
    bool painted() const { return painted_; }

    // Different for every sprite ever made, and new when a sprite is made again in place (the
    // library re-registering a name), so a backend can tell the texture it uploaded is stale.
    std::uint32_t serial() const { return serial_; }

  private:
    std::uint32_t serial_;
    std::string name_;
    int widthPx_;
    int heightPx_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    Painter painter_;
    mutable Image image_;
    mutable bool painted_ = false;
};

}  // namespace eng
