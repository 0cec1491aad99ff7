#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace eng {

class ScrollArea;

// The order in which the interface is drawn, and its reverse, in which pointers look for what
// they land on. Back to front:
//   root canvases by sortOrder, ties in creation order; under each one its object tree depth
//   first: an object's widgets in the order they were added, then its children in order (so
//   children are drawn over their parents and later siblings over earlier ones).
// Only the canvases of the one scene take part. Inactive objects, disabled canvases (nested ones
// included), objects scaled to 0 and disabled widgets are skipped, the first three with everything
// under them. Rects are laid out top down in one pass. Nothing here allocates.
class UiDrawOrder {
  public:
    // For the backend's drawing pass. The visitor has
    //     void Draw(const Graphic& graphic, const Widget::Rect& rect); // UiImage or Text
    //     void PushClip(const Widget::Rect& rect); // a ScrollArea's viewport: clip to it...
    //     void PopClip();                          // ...until the matching pop
    // `rect` is graphic.WorldRect(), already laid out by the walk (pass it on to
    // UiImage::FillFan(rect, ...) rather than have every widget lay out its parents again).
    // A visitor whose Draw takes only the graphic is called with it alone.
    template <class Visitor>
    static void Visit(Scene& scene, Visitor& visitor) {
        for (Canvas* c = NextRoot(scene, nullptr); c; c = NextRoot(scene, c))
            if (c->isActiveAndEnabled()) VisitObject(c->gameObject(), c->CanvasRect(), visitor);
    }

    // The front-most object that has a shown raycast-target widget containing this point
    // (canvas units), looking only inside the viewports of ScrollAreas; nullptr if none.
    static GameObject* Raycast(Scene& scene, Vec2 canvasPoint);

    // Root canvases back to front: NextRoot(nullptr) is the back-most, nullptr after the last.
    static Canvas* NextRoot(Scene& scene, const Canvas* after);
    // Root canvases front to back: PreviousRoot(nullptr) is the front-most.
    static Canvas* PreviousRoot(Scene& scene, const Canvas* before);

  private:
    // One object of the walk.
    struct Node {
        Widget::Rect rect;       // the object's rect (its first widget's)
        Widget::Rect childRect;  // the rect its children are laid out in
        bool clips = false;      // it is a ScrollArea viewport: children only inside `rect`
    };
    // Lays out the object in its parent's rect; false when it hides itself and everything
    // under it (inactive, a disabled canvas, scale 0).
    static bool Inspect(const GameObject& go, const Widget::Rect& parentRect, Node& node);

    template <class Visitor>
    static void VisitObject(GameObject& go, const Widget::Rect& parentRect, Visitor& visitor) {
        Node node;
        if (!Inspect(go, parentRect, node)) return;
        for (const auto& component : go.components()) {
            if (!(component->kinds() & Graphic::kKind)) continue;
            const auto* g = static_cast<const Graphic*>(component.get());
            if (!g->isActiveAndEnabled()) continue;
            if constexpr (requires { visitor.Draw(*g, node.rect); })
                visitor.Draw(*g, node.rect);
            else
                visitor.Draw(*g);
        }
        if (node.clips) visitor.PushClip(node.rect);
        for (Transform* child : go.transform().children())
            VisitObject(child->gameObject(), node.childRect, visitor);
        if (node.clips) visitor.PopClip();
    }

    static GameObject* RaycastObject(GameObject& go, const Widget::Rect& parentRect, Vec2 p);
};

}  // namespace eng
