#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Slider;
}

// The hover sound of a slider: once per entry, and not again while a drag leaves and comes
// back over it.
class SliderHoverBehaviour : public eng::Behaviour {
  public:
    eng::Slider* uiSlider = nullptr;  // own
    bool pointerEntered = false;
    bool sliderBeingUsed = false;

    // Pointer enter and exit, drag start and end.
    void PointerEntered();
    void PointerExit();
    void SliderInUse();
    void EndSliderUse();
    void PlayHighlightSound();
    // Hub handler.
    void Reset();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
