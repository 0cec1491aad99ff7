/*
 * Keeps each canvas in its scene's registry, works out whether it is shown and converts screen
 * pixels to canvas units. Nesting is not stored: parentCanvas walks up the objects on each call,
 * and IsShown follows it to the root. The conversions read the current screen height each time, so
 * a resize needs no update here.
 */
#include "platform/ui/Canvas.h"

#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Selectable.h"

namespace eng {

Canvas::Canvas() {
    AddKind(kKind);
}

void Canvas::Attached() {
    Registry<Canvas>::Of(scene()).Add(this);
}
Canvas::~Canvas() {
    Registry<Canvas>::Of(scene()).Remove(this);
}

bool Canvas::IsShown() const {
    for (const Canvas* c = this; c; c = c->parentCanvas())
        if (!c->isActiveAndEnabled()) return false;
    return true;
}

// The walk does not stop at nested canvases, since they are hidden along with this one.
void Canvas::LetGoBelow(GameObject& go) {
    for (const auto& component : go.components())
        if (auto* selectable = dynamic_cast<Selectable*>(component.get())) selectable->LetGo();
    for (Transform* child : go.transform().children()) LetGoBelow(child->gameObject());
}

void Canvas::OnDisable() {
    LetGoBelow(gameObject());
}

Canvas* Canvas::parentCanvas() const {
    for (GameObject* go = gameObject().parent(); go; go = go->parent())
        if (Canvas* c = go->FindKind<Canvas>()) return c;
    return nullptr;
}

float Canvas::UnitsPerPixel() {
    // On a screen 2160 pixels high this is 0.5.
    return kReferenceHeight / static_cast<float>(Screen::height());
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPixel) {
    const float k = UnitsPerPixel();
    // With a height of 540, k is 2 and a pixel at y 100 becomes (540 - 100) * 2 = 880.
    return {screenPixel.x * k, (static_cast<float>(Screen::height()) - screenPixel.y) * k};
}

Widget::Rect Canvas::CanvasRect() const {
    const float k = UnitsPerPixel();
    if (!useSafeArea) return {0, 0, Screen::width() * k, Screen::height() * k};
    const Screen::Rect safe = Screen::safeArea();
    // Screen rects are y-down; canvas rects are y-up.
    return {safe.x * k, (Screen::height() - safe.y - safe.height) * k, safe.width * k,
            safe.height * k};
}

}  // namespace eng
