#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {

class Canvas;

// A rectangle of the interface, laid out inside its parent widget (or its canvas) by anchors,
// in canvas units (the canvas is 1080 units high; its width follows the screen's aspect):
// anchorMin/anchorMax are fractions of the parent rect, pivot is a fraction of this rect,
// anchoredPosition moves the pivot from the anchor point, sizeDelta adds to the anchored size.
// The object's local scale scales the widget about its pivot. Widgets are axis-aligned: the
// object's rotation is not applied.
//
// All widgets on one object share one rectangle: the first widget added to the object holds
// the layout fields, later ones (a Button next to its UiImage, say) follow it and their own
// layout fields are not used.
class Widget : public Behaviour {
  public:
    static constexpr unsigned kKind = 1u << 0;
    Widget() { AddKind(kKind); }

    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // canvas units, origin bottom left
        bool Contains(Vec2 p) const {
            return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
        }
    };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Sets anchors and pivot to one point of the parent (0..1 each) and places the widget there.
    void Anchor(Vec2 anchor, Vec2 position, Vec2 size);
    // Stretches the widget over its parent rect, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0.0f);

    // The widget whose layout fields place this object (the object's first widget).
    const Widget& layout() const;
    Widget& layout();
    // The laid-out rectangle in canvas units, with scale applied.
    Rect WorldRect() const;
    // The rectangle the layout gives inside this parent rect (WorldRect is
    // RectIn(ParentRect())); walks over the whole interface compute rects top down with it.
    Rect RectIn(const Rect& parentRect) const;
    // The rectangle this widget is laid out in: the parent widget's, or the canvas rect.
    Rect ParentRect() const;
    Canvas* canvas() const;
    // Shown: on an active object, enabled, under a shown canvas, scale not 0.
    bool IsShown() const;
    // Whether pointers that land on this widget stop here (see UiInput).
    virtual bool IsRaycastTarget() const { return false; }
};

}  // namespace eng
