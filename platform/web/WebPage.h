#pragma once

#include "platform/camera/Screen.h"

namespace eng {

// What the page around the game's canvas tells about the screen.
class WebPage {
  public:
    // The part of a drawable of this size that the phone's notch and rounded corners leave
    // clear, from the page's safe-area insets (CSS pixels, scaled by pixelsPerCssPixel).
    static Screen::Rect SafeArea(int width, int height, float pixelsPerCssPixel);
};

}  // namespace eng
