#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Widget.h"

namespace eng {

class Selectable;

// A widget that draws something: an image or a text. It is drawn in `color` times `tint()`;
// the tint is white unless a Button or Slider uses this graphic as its target and tints it for
// its state (normal, highlighted, pressed, disabled). With raycastTarget set, pointers that land
// on it stop here and go to the nearest Button or Slider on its object or above it.
class Graphic : public Widget {
  public:
    static constexpr unsigned kKind = 1u << 2;
    Graphic() { AddKind(kKind); }

    Color color = Color::White();
    bool raycastTarget = true;

    // Set by the selectable that targets this graphic.
    Color tint() const { return tint_; }
    // What the backend draws with: color times tint.
    Color DrawColor() const { return color * tint_; }

    bool IsRaycastTarget() const override { return raycastTarget; }

  private:
    friend class Selectable;
    Color tint_ = Color::White();
};

}  // namespace eng
