#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class Button;
}

// The fire button: while held it raises one fire event per frame (the weapon keeps its own
// fire rate); its release stops the flames. It cannot be pressed while a reload is needed, and
// the end of that need ends a held fire, so the player presses again after a reload or a
// weapon change.
class FireButtonBehaviour : public eng::Behaviour {
  public:
    eng::Button* button = nullptr;  // own
    bool isFiring = false;

    // Bound to the button's pointer down and up.
    void OnFireButtonPressed();
    void OnFireButonReleased();

    // Hub handlers.
    void EnableControls();
    void SetButtonState(bool state);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Routine FireWeaponRepeating();

    eng::RoutineHandle repeat_{};
};
