/*
 * Finds the root canvas before or after a given one in draw order, and the object a point lands
 * on. Step searches the registry afresh for every canvas, so no sorted list has to be kept up to
 * date. Raycast takes the canvases front to back and descends each object tree with RaycastObject.
 * Inspect lays out each object and decides whether it and its children count at all; the drawing
 * walk uses it too, so both agree on rects and on what is hidden.
 */
#include "platform/ui/UiDrawOrder.h"

#include "platform/core/Registry.h"
#include "platform/ui/ScrollArea.h"

namespace eng {
namespace {

// A canvas's place in the draw order: sortOrder, then creation order.
struct Key {
    int order = 0;
    int index = 0;
    bool operator<(const Key& o) const {
        return order != o.order ? order < o.order : index < o.index;
    }
};

int IndexOf(const std::vector<Canvas*>& all, const Canvas* canvas) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == canvas) return static_cast<int>(i);
    return -1;
}

// The root canvas nearest to `from` in the given direction (the first one when from is null).
Canvas* Step(Scene& scene, const Canvas* from, bool forward) {
    const std::vector<Canvas*>& all = Registry<Canvas>::Of(scene).all();
    // Canvases with sort orders 0, 5, 5 have the keys (0,0), (5,1), (5,2); going forward from the
    // second, only the third lies past the limit.
    const Key limit = from ? Key{from->sortOrder, IndexOf(all, from)} : Key{};
    Canvas* best = nullptr;
    Key bestKey;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Canvas* c = all[i];
        if (c->parentCanvas()) continue;
        const Key key{c->sortOrder, static_cast<int>(i)};
        // The comparison is strict, which leaves out the starting canvas itself; the walk would
        // otherwise never move on.
        if (from && (forward ? !(limit < key) : !(key < limit))) continue;
        if (!best || (forward ? key < bestKey : bestKey < key)) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

}  // namespace

Canvas* UiDrawOrder::NextRoot(Scene& scene, const Canvas* after) {
    return Step(scene, after, true);
}
Canvas* UiDrawOrder::PreviousRoot(Scene& scene, const Canvas* before) {
    return Step(scene, before, false);
}

bool UiDrawOrder::Inspect(const GameObject& go, const Widget::Rect& parentRect, Node& node) {
    if (!go.activeSelf() || go.transform().lossyScale() == 0.0f) return false;
    const Canvas* canvas = nullptr;
    const Widget* layout = nullptr;
    for (const auto& component : go.components()) {
        const unsigned kinds = component->kinds();
        if (kinds & Widget::kKind) {
            const auto* w = static_cast<const Widget*>(component.get());
            // Even a disabled first widget gives the object its rect, while clipping needs an
            // enabled ScrollArea.
            if (!layout) layout = w;
            if ((kinds & ScrollArea::kKind) && w->isActiveAndEnabled()) node.clips = true;
        } else if (!canvas && (kinds & Canvas::kKind)) {
            canvas = static_cast<const Canvas*>(component.get());
        }
    }
    if (canvas && !canvas->isActiveAndEnabled()) return false;
    node.rect = layout ? layout->RectIn(parentRect) : parentRect;
    // Children of a canvas are laid out in the canvas rect, children of a widget in its rect.
    node.childRect = canvas ? canvas->CanvasRect() : node.rect;
    return true;
}

GameObject* UiDrawOrder::Raycast(Scene& scene, Vec2 canvasPoint) {
    for (Canvas* c = PreviousRoot(scene, nullptr); c; c = PreviousRoot(scene, c))
        if (c->isActiveAndEnabled())
            if (GameObject* hit = RaycastObject(c->gameObject(), c->CanvasRect(), canvasPoint))
                return hit;
    return nullptr;
}

GameObject* UiDrawOrder::RaycastObject(GameObject& go, const Widget::Rect& parentRect, Vec2 p) {
    Node node;
    if (!Inspect(go, parentRect, node)) return nullptr;
    // Only a viewport cuts off its children here; under other objects they are tried even when the
    // point is outside the parent, since a child may stick out of it.
    if (node.clips && !node.rect.Contains(p)) return nullptr;
    const auto& children = go.transform().children();
    // The test lowers i before the body runs, so the unsigned index goes from size - 1 down to 0
    // and an empty list is skipped.
    for (std::size_t i = children.size(); i-- > 0;)
        if (GameObject* hit = RaycastObject(children[i]->gameObject(), node.childRect, p))
            return hit;
    if (!node.rect.Contains(p)) return nullptr;
    for (const auto& component : go.components())
        if (component->kinds() & Widget::kKind) {
            const auto* w = static_cast<const Widget*>(component.get());
            if (w->isActiveAndEnabled() && w->IsRaycastTarget()) return &go;
        }
    return nullptr;
}

}  // namespace eng
