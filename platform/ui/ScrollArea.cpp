/*
 * Converts between a scroll position from 0 to 1 and the height of the content's bottom edge, with
 * y growing upwards. Setting and stepping both work out a target bottom and leave the move to
 * MoveContentTo; the position is not stored but read back from the two rects.
 */
#include "platform/ui/ScrollArea.h"

#include <algorithm>

namespace eng {

namespace {

// How much taller the content is than the viewport (0 if not).
float Overflow(const Widget::Rect& view, const Widget::Rect& block) {
    return std::max(0.0f, block.height - view.height);
}

}  // namespace

float ScrollArea::verticalNormalizedPosition() const {
    if (!content) return 1.0f;
    const Rect view = WorldRect();
    const Rect block = content->WorldRect();
    const float overflow = Overflow(view, block);
    if (overflow <= 0.0f) return 1.0f;
    // With a view 100 high at y 0 and content 300 high, the overflow is 200: a bottom at -200
    // gives 1, one at -50 gives 0.25.
    return Clamp01((view.y - block.y) / overflow);
}

void ScrollArea::SetVerticalNormalizedPosition(float position) {
    if (!content) return;
    const Rect view = WorldRect();
    const Rect block = content->WorldRect();
    MoveContentTo(view.y - Clamp01(position) * Overflow(view, block));
}

void ScrollArea::ScrollBy(float units) {
    if (!content) return;
    const Rect view = WorldRect();
    const Rect block = content->WorldRect();
    const float overflow = Overflow(view, block);
    MoveContentTo(std::clamp(block.y + units, view.y - overflow, view.y));
}

void ScrollArea::MoveContentTo(float bottom) {
    content->layout().anchoredPosition.y += bottom - content->WorldRect().y;
}

}  // namespace eng
