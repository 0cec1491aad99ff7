#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <algorithm>

namespace eng {
namespace {

// The page's stylesheet copies env(safe-area-inset-*) into the custom properties --safe-*
// (web/index.html); side 0 top, 1 right, 2 bottom, 3 left.
// A script, which the formatter would break.
// clang-format off
EM_JS(double, SafeInset, (int side), {
    const names = ["--safe-top", "--safe-right", "--safe-bottom", "--safe-left"];
    if (typeof document === "undefined") return 0;
    const value = parseFloat(getComputedStyle(document.documentElement).getPropertyValue(names[side]));
    return isFinite(value) && value > 0 ? value : 0;
});
// clang-format on

}  // namespace

Screen::Rect WebPage::SafeArea(int width, int height, float pixelsPerCssPixel) {
    const float top = static_cast<float>(SafeInset(0)) * pixelsPerCssPixel;
    const float right = static_cast<float>(SafeInset(1)) * pixelsPerCssPixel;
    const float bottom = static_cast<float>(SafeInset(2)) * pixelsPerCssPixel;
    const float left = static_cast<float>(SafeInset(3)) * pixelsPerCssPixel;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {left, top, std::max(1.0f, w - left - right), std::max(1.0f, h - top - bottom)};
}

}  // namespace eng
