/*
 * Computes a widget's rectangle from its anchors, pivot, offset and size. WorldRect climbs through
 * ParentRect to the nearest widget or canvas above and applies RectIn at each level on the way
 * back down. Nothing is cached, so a layout change shows in the next call, and each call costs a
 * walk up the parents.
 */
#include "platform/ui/Widget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace eng {

void Widget::Anchor(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void Widget::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    // Both sides lose the inset: in a parent 400 wide, an inset of 10 gives a width of 380,
    // centred by the pivot.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

Canvas* Widget::canvas() const {
    for (GameObject* go = &gameObject(); go; go = go->parent())
        if (Canvas* c = go->FindKind<Canvas>()) return c;
    return nullptr;
}

const Widget& Widget::layout() const {
    const Widget* first = gameObject().FindKind<Widget>();
    return first ? *first : *this;
}

Widget& Widget::layout() {
    Widget* first = gameObject().FindKind<Widget>();
    return first ? *first : *this;
}

Widget::Rect Widget::ParentRect() const {
    const GameObject* parent = gameObject().parent();
    for (const GameObject* go = parent; go; go = go->parent()) {
        // The canvas test comes first, so a widget sharing an object with a canvas does not act as
        // parent to what lies below; the canvas rect does.
        if (go->FindKind<Canvas>()) break;
        if (const Widget* w = go->FindKind<Widget>()) return w->WorldRect();
    }
    if (const Canvas* c = canvas()) return c->CanvasRect();
    return {};
}

Widget::Rect Widget::WorldRect() const {
    return RectIn(ParentRect());
}

Widget::Rect Widget::RectIn(const Rect& parentRect) const {
    const Widget& l = layout();
    const float ax0 = parentRect.x + parentRect.width * l.anchorMin.x;
    const float ay0 = parentRect.y + parentRect.height * l.anchorMin.y;
    const float ax1 = parentRect.x + parentRect.width * l.anchorMax.x;
    const float ay1 = parentRect.y + parentRect.height * l.anchorMax.y;
    const float w = (ax1 - ax0) + l.sizeDelta.x;
    const float h = (ay1 - ay0) + l.sizeDelta.y;
    const float pivotX = ax0 + (ax1 - ax0) * l.pivot.x + l.anchoredPosition.x;
    const float pivotY = ay0 + (ay1 - ay0) * l.pivot.y + l.anchoredPosition.y;
    const float s = gameObject().transform().lossyScale();
    // Scaling about the pivot: a 100-wide widget centred at 200 with scale 2 starts at 200 - 50 *
    // 2 = 100 and is 200 wide.
    return {pivotX - w * l.pivot.x * s, pivotY - h * l.pivot.y * s, w * s, h * s};
}

bool Widget::IsShown() const {
    if (!isActiveAndEnabled()) return false;
    if (gameObject().transform().lossyScale() == 0.0f) return false;
    const Canvas* c = canvas();
    return c && c->IsShown();
}

}  // namespace eng
