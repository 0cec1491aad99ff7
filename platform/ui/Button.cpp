/*
 * Turns a release into a click, skipping an empty onClick, which would throw.
 */
#include "platform/ui/Button.h"

namespace eng {

void Button::OnReleased(bool inside) {
    if (inside && IsInteractable() && onClick) onClick();
}

}  // namespace eng
