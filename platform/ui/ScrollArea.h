#pragma once

#include "platform/ui/Widget.h"

namespace eng {

// A viewport that shows what lies under its object only inside its own rect: the backend clips
// drawing to it and pointers outside it reach nothing under it. `content` is the child widget
// that moves (the credits block, say), normally anchored at the top and taller than the view.
class ScrollArea : public Widget {
  public:
    static constexpr unsigned kKind = 1u << 4;
    ScrollArea() { AddKind(kKind); }

    Widget* content = nullptr;

    // 1 with the top of the content at the top of the viewport, 0 with its bottom at the
    // bottom; 1 when the content is no taller than the viewport (or missing).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Moves the content up by this many canvas units (down when negative), staying within the
    // range that the normalised position covers.
    void ScrollBy(float units);

  private:
    void MoveContentTo(float bottom);
};

}  // namespace eng
