#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Text;
}

// Hover feedback of a text button: the label in the shared highlight colour, and the hover
// sound.
class TextHoverBehaviour : public eng::Behaviour {
  public:
    eng::Text* text = nullptr;       // own
    eng::Color textDefaultColour{};  // its colour when waking

    // Pointer enter and exit.
    void PointerOver();
    void PointerExit();

  protected:
    void Awake() override;
};
