#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Widget;
}

// The frame over the picked button of a colour palette on the character-colour screen. The hair
// and skin selectors are this frame, each following the picks of its own colour.
class ColourSelectorImage : public eng::Behaviour {
  public:
    eng::Widget* selectorRect = nullptr;  // own, found when waking
    // The palette buttons' rectangles, by button number (scene).
    std::vector<eng::Widget*> buttons;
    // The picked button; the save keeps it as the button number of its colour.
    int currentButtonId = 0;

    // Hub handler.
    void MoveSelector(eng::Color newColour, int btnId);
    void MoveSelectorToCurrentSelection();

  protected:
    // `palette` names the colour in log lines ("hair", "skin").
    explicit ColourSelectorImage(const char* palette) : palette_(palette) {}
    void FindSelectorRect();

  private:
    const char* palette_;
};
