#include "platform/ui/UiDrawOrder.h"

#include "platform/render/Registry.h"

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

int IndexOf(const Canvas* canvas) {
    const auto& all = Registry<Canvas>::all();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == canvas) return static_cast<int>(i);
    return -1;
}

// The root canvas nearest to `from` in the given direction (the first one when from is null).
Canvas* Step(const Canvas* from, bool forward) {
    const auto& all = Registry<Canvas>::all();
    const Key limit = from ? Key{from->sortOrder, IndexOf(from)} : Key{};
    Canvas* best = nullptr;
    Key bestKey;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Canvas* c = all[i];
        if (c->parentCanvas()) continue;
        const Key key{c->sortOrder, static_cast<int>(i)};
        if (from && (forward ? !(limit < key) : !(key < limit))) continue;
        if (!best || (forward ? key < bestKey : bestKey < key)) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

}  // namespace

Canvas* UiDrawOrder::NextRoot(const Canvas* after) {
    return Step(after, true);
}
Canvas* UiDrawOrder::PreviousRoot(const Canvas* before) {
    return Step(before, false);
}

GameObject* UiDrawOrder::Raycast(Vec2 canvasPoint) {
    for (Canvas* c = PreviousRoot(nullptr); c; c = PreviousRoot(c))
        if (c->IsShown())
            if (GameObject* hit = RaycastObject(c->gameObject(), canvasPoint)) return hit;
    return nullptr;
}

GameObject* UiDrawOrder::RaycastObject(GameObject& go, Vec2 p) {
    if (Hides(go)) return nullptr;
    const ScrollArea* clip = go.GetComponent<ScrollArea>();
    if (clip && clip->isActiveAndEnabled() && !clip->WorldRect().Contains(p)) return nullptr;
    const auto& children = go.transform().children();
    for (std::size_t i = children.size(); i-- > 0;)
        if (GameObject* hit = RaycastObject(children[i]->gameObject(), p)) return hit;
    // The widgets of one object share its rect: the first raycast target decides.
    const auto& components = go.components();
    for (std::size_t i = components.size(); i-- > 0;) {
        const auto* w = dynamic_cast<const Widget*>(components[i].get());
        if (w && w->IsRaycastTarget() && w->IsShown())
            return w->WorldRect().Contains(p) ? &go : nullptr;
    }
    return nullptr;
}

}  // namespace eng
