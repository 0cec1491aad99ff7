#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Widget;
}

// The frame over the picked skin colour button of the character-colour screen. It follows
// every skin colour pick, whoever makes it (a button, the defaults, a loaded save).
class SkinSelectorImage : public eng::Behaviour {
  public:
    static inline SkinSelectorImage* _skinSelectorImage = nullptr;

    eng::Widget* selectorRect = nullptr;  // own, found when waking
    // The palette buttons' rectangles, by button number (scene).
    std::vector<eng::Widget*> buttons;
    // The picked button; the save keeps it as the skin button number.
    int currentButtonId = 0;

    // Hub handler.
    void MoveSelector(eng::Color newColour, int btnId);
    void MoveSelectorToCurrentSelection();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
