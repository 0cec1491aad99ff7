#pragma once

#include <functional>

#include "platform/ui/Selectable.h"

namespace eng {

// A push button, usually on the same object as the UiImage that draws it (its target
// graphic). Besides the pointer callbacks of Selectable it raises onClick when the press ends
// over the button while the button is still interactable and shown: a release elsewhere, a
// cancelled pointer, or a button that was locked or hidden while held gives onPointerUp but
// no click.
class Button : public Selectable {
  public:
    std::function<void()> onClick;

  protected:
    void OnReleased(bool inside) override;
};

}  // namespace eng
