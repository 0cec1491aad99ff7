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

Canvas* Widget::canvas() const {
    for (GameObject* go = &gameObject(); go; go = go->parent())
        if (Canvas* c = go->GetComponent<Canvas>()) return c;
    return nullptr;
}

Widget::Rect Widget::WorldRect() const {
    Rect parentRect;
    const GameObject* parent = gameObject().parent();
    const Widget* parentWidget = nullptr;
    for (const GameObject* go = parent; go && !parentWidget; go = go->parent()) {
        if (go->GetComponent<Canvas>()) break;
        parentWidget = go->GetComponent<Widget>();
    }
    if (parentWidget) parentRect = parentWidget->WorldRect();
    else if (const Canvas* c = canvas()) parentRect = c->CanvasRect();
    const float ax0 = parentRect.x + parentRect.width * anchorMin.x;
    const float ay0 = parentRect.y + parentRect.height * anchorMin.y;
    const float ax1 = parentRect.x + parentRect.width * anchorMax.x;
    const float ay1 = parentRect.y + parentRect.height * anchorMax.y;
    const float w = (ax1 - ax0) + sizeDelta.x;
    const float h = (ay1 - ay0) + sizeDelta.y;
    const float pivotX = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float pivotY = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    const float s = gameObject().transform().lossyScale();
    return {pivotX - w * pivot.x * s, pivotY - h * pivot.y * s, w * s, h * s};
}

bool Widget::IsShown() const {
    if (!isActiveAndEnabled()) return false;
    if (gameObject().transform().lossyScale() == 0.0f) return false;
    const Canvas* c = canvas();
    return c && c->IsShown();
}

}  // namespace eng
