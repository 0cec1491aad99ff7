#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Widget;
}

// A button of the hair colour palette: it offers exactly the colour its own image shows.
class HairColourButton : public eng::Behaviour {
  public:
    int buttonId = 0;                   // scene: its index in the selector's buttons
    eng::Color hairColour{};            // the own image's colour, taken when waking
    eng::Widget* buttonRect = nullptr;  // own

    // The button's click.
    void AdjustHairColour();

  protected:
    void Awake() override;
};
