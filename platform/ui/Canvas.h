#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Widget.h"

namespace eng {

// The root of a piece of interface. Canvases are drawn above the scene in `sortOrder`; when
// `useSafeArea` is set, its rect is the screen's safe area instead of the full screen.
class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    // Canvas units are pixels of a screen this many units high.
    static constexpr float kReferenceHeight = 1080.0f;

    int sortOrder = 0;
    bool useSafeArea = true;

    // The canvas enabled flag (Behaviour::enabled) hides everything under it.
    bool IsShown() const { return isActiveAndEnabled(); }
    Widget::Rect CanvasRect() const;
    // Canvas units per screen pixel.
    static float UnitsPerPixel();
    static Vec2 ScreenToCanvas(Vec2 screenPixel);
};

}  // namespace eng
