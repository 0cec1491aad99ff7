/*
 * Stores a text and raises its revision only when the characters really change.
 */
#include "platform/ui/Text.h"

namespace eng {

Text::Text() {
    AddKind(kKind);
    raycastTarget = false;
    text_.reserve(96);
}

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text.data(), text.size());
    ++revision_;
}

}  // namespace eng
