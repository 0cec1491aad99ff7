#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace eng {

// A text widget. Setting the same text again is free; texts up to the reserved capacity are
// stored without allocating. With richText, <b> and <i> tags switch to bold and oblique.
// Texts do not catch pointers unless raycastTarget is set.
class Text : public Graphic {
  public:
    enum class Align { Left, Center, Right };
    enum class Face { Regular, Bold };

    static constexpr unsigned kKind = 1u << 6;
    Text();

    void SetText(std::string_view text);
    const std::string& text() const { return text_; }
    // Bumped whenever the text changes, so a backend can cache its rendering.
    unsigned revision() const { return revision_; }

    float fontSize = 36.0f;  // canvas units
    Face face = Face::Bold;
    Align align = Align::Center;
    bool richText = false;
    bool shadow = true;
    // Words that run past the rect's width move to a new line; without it the text stays on
    // one line and runs out of its rect, aligned as asked (a shout growing in never breaks).
    bool wrap = true;

  private:
    std::string text_;
    unsigned revision_ = 0;
};

}  // namespace eng
