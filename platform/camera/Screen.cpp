#include "platform/camera/Screen.h"

namespace eng {

void Screen::Set(int width, int height, float dpi) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    dpi_ = dpi;
    safeArea_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

}  // namespace eng
