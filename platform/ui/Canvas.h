#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Widget.h"

namespace eng {

class GameObject;

// The root of a piece of interface. Canvases are drawn above the scene in `sortOrder` (ties in
// creation order); when `useSafeArea` is set, its rect is the screen's safe area instead of the
// full screen.
//
// A canvas on an object below another canvas is nested: it is drawn with its root canvas, in
// the hierarchy's order, and its own sortOrder is not used; disabling it hides only what is
// under it, disabling the root hides the nested ones too.
class Canvas : public Behaviour {
  public:
    static constexpr unsigned kKind = 1u << 1;

    Canvas();
    ~Canvas() override;

    // Canvas units are pixels of a screen this many units high.
    static constexpr float kReferenceHeight = 1080.0f;

    int sortOrder = 0;
    bool useSafeArea = true;

    // The canvas enabled flag (Behaviour::enabled) hides everything under it; a nested canvas
    // is shown only while the canvases above it are.
    bool IsShown() const;
    // The nearest canvas on an object above this one; nullptr for a root canvas.
    Canvas* parentCanvas() const;
    Widget::Rect CanvasRect() const;
    // Canvas units per screen pixel.
    static float UnitsPerPixel();
    // Screen pixels (origin top left, y down) to canvas units (origin bottom left, y up).
    static Vec2 ScreenToCanvas(Vec2 screenPixel);

  protected:
    // Switched off, a canvas lets go of every control under it that is held: a hidden button
    // must not go on acting on a press it can no longer hear the end of.
    void OnDisable() override;

  private:
    void Attached() override;
    static void LetGoBelow(GameObject& go);
};

}  // namespace eng
