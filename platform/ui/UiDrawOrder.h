#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollArea.h"

namespace eng {

// The order in which the interface is drawn, and its reverse, in which pointers look for what
// they land on. Back to front:
//   root canvases by sortOrder, ties in creation order; under each one its object tree depth
//   first: an object's widgets in the order they were added, then its children in order (so
//   children are drawn over their parents and later siblings over earlier ones).
// Inactive objects, disabled canvases (nested ones included) and widgets that are not shown
// are skipped with everything under them. Nothing here allocates.
class UiDrawOrder {
  public:
    // For the backend's drawing pass. The visitor has
    //     void Draw(const Graphic& graphic);       // a UiImage or a Text, back to front
    //     void PushClip(const Widget::Rect& rect); // a ScrollArea's viewport: clip to it...
    //     void PopClip();                          // ...until the matching pop
    template <class Visitor>
    static void Visit(Visitor& visitor) {
        for (Canvas* c = NextRoot(nullptr); c; c = NextRoot(c))
            if (c->IsShown()) VisitObject(c->gameObject(), visitor);
    }

    // The front-most object that has a shown raycast-target widget containing this point
    // (canvas units), looking only inside the viewports of ScrollAreas; nullptr if none.
    static GameObject* Raycast(Vec2 canvasPoint);

    // Root canvases back to front: NextRoot(nullptr) is the back-most, nullptr after the last.
    static Canvas* NextRoot(const Canvas* after);
    // Root canvases front to back: PreviousRoot(nullptr) is the front-most.
    static Canvas* PreviousRoot(const Canvas* before);

  private:
    // Inactive objects and disabled nested canvases hide their whole subtree.
    static bool Hides(const GameObject& go) {
        if (!go.activeSelf()) return true;
        const Canvas* c = go.GetComponent<Canvas>();
        return c && !c->isActiveAndEnabled();
    }

    template <class Visitor>
    static void VisitObject(GameObject& go, Visitor& visitor) {
        if (Hides(go)) return;
        for (const auto& component : go.components())
            if (const auto* g = dynamic_cast<const Graphic*>(component.get()); g && g->IsShown())
                visitor.Draw(*g);
        const ScrollArea* clip = go.GetComponent<ScrollArea>();
        if (clip && !clip->isActiveAndEnabled()) clip = nullptr;
        if (clip) visitor.PushClip(clip->WorldRect());
        for (Transform* child : go.transform().children())
            VisitObject(child->gameObject(), visitor);
        if (clip) visitor.PopClip();
    }

    static GameObject* RaycastObject(GameObject& go, Vec2 p);
};

}  // namespace eng
