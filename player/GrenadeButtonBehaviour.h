#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng

// The grenade "use" button, shown while a grenade is held. A valid press throws it; the
// button is locked from the press of reload until the reload animation ends, and the reload
// control is unusable from the throw until the blast has ended.
class GrenadeButtonBehaviour : public eng::Behaviour {
  public:
    eng::UiImage* buttonImage = nullptr;  // own
    eng::Button* uiButton = nullptr;      // own
    eng::Text* buttonText = nullptr;      // scene
    eng::Color buttonLockedColour{0.4f, 0.4f, 0.4f, 1.0f};
    eng::Color textLockedColour{0.6f, 0.6f, 0.6f, 1.0f};
    eng::Color buttonDefaultColour{};  // the image's colour when waking

    // Bound to the button's click.
    void ThrowGrenade();

    // Hub handlers.
    void BlastEnded();
    void LockButton();
    void UnlockButton();
    void Reset();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
