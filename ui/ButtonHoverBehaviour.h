#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class UiImage;
}

// Hover and selection feedback of an icon button: the shared highlight or selected colour,
// and the hover sound.
class ButtonHoverBehaviour : public eng::Behaviour {
  public:
    eng::UiImage* iconImage = nullptr;  // own
    eng::Color iconDefaultColour{};     // its colour when waking
    bool dontUseGlobalColours = false;  // scene: keep the button's colours on hover

    // Pointer enter and exit.
    void PointerOver();
    void PointerExit();
    void ButtonSelectedState(bool state);

  protected:
    void Awake() override;
};
