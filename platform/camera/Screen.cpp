/*
 * Fits the picture into the window, holding its aspect between two limits, and stores the
 * picture's size as the screen size.
 */
#include "platform/camera/Screen.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Screen::Set(int width, int height, float dpi) {
    // At least one pixel each way, so dividing by the width or height is defined.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    dpi_ = dpi;
    safeArea_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    picture_ = {0, 0, width_, height_};
    tallerThanWide_ = false;
    windowWidth_ = width_;
    windowHeight_ = height_;
}

Screen::PixelRect Screen::PictureIn(int windowWidth, int windowHeight) {
    const int w = windowWidth > 0 ? windowWidth : 1;
    const int h = windowHeight > 0 ? windowHeight : 1;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    PixelRect r{0, 0, w, h};
    if (aspect < kNarrowestAspect) {
        // Too narrow a window keeps its full width and loses height, leaving bars above and below;
        // the other branch does the same at the sides.
        r.height = std::max(1, static_cast<int>(std::lround(w / kNarrowestAspect)));
    } else if (aspect > kWidestAspect) {
        r.width = std::max(1, static_cast<int>(std::lround(h * kWidestAspect)));
    }
    // Centred: a picture 800 wide in a window 1000 wide starts at x = 100.
    r.x = (w - r.width) / 2;
    r.y = (h - r.height) / 2;
    return r;
}

void Screen::SetWindow(int windowWidth, int windowHeight, float dpi) {
    const PixelRect picture = PictureIn(windowWidth, windowHeight);
    // Set takes the picture to be the whole window, so the real picture and window values have to
    // be written after it.
    Set(picture.width, picture.height, dpi);
    picture_ = picture;
    tallerThanWide_ = windowHeight > windowWidth;
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
}

}  // namespace eng
