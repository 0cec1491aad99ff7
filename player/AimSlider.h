#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Slider;
}

// The aim slider: during play its changes set the character's aim. A grenade throw and every
// reset put the aim back to the default without moving the widget.
class AimSlider : public eng::Behaviour {
  public:
    float defaultSliderValue = 0.6f;
    eng::Slider* aimSlider = nullptr;  // own

    // Bound to the slider's value change.
    void OnChangeValue(float v);

    // Hub handlers.
    void EnableAiming();
    void DisableAiming();
    void SetDefaultAim();
    void ResetToDefaultState();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
