#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

typedef struct _TTF_Font TTF_Font;

// A TrueType font that writes text into pictures, with an optional dark shadow.
class LabelFont {
  public:
    LabelFont(const std::string& path, int size);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    bool ok() const { return font_ != nullptr; }
    // Writes `text` with its top centre (centred) or top left at (x, y).
    void Write(eng::Image& target, const std::string& text, int x, int y, eng::Color color,
               bool centred, bool shadow = false) const;
    int Width(const std::string& text) const;

  private:
    TTF_Font* font_ = nullptr;
};
