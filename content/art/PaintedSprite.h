#pragma once

#include <functional>
#include <string>

#include "content/art/Bounds.h"

namespace eng {
class Sprite;
}

namespace art {

class Canvas;

// Registers (or repaints) the sprite `name` covering `extent`, in units about its pivot, which
// is the painter's origin, painted at `pixelsPerUnit`.
eng::Sprite& RegisterPainted(std::string name, const Bounds& extent, float pixelsPerUnit,
                             std::function<void(Canvas&)> paint);

}  // namespace art
