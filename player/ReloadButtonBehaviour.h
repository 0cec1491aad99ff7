#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Canvas;
class GameObject;
}  // namespace eng

// The reload prompt: its button (the first child) shows only while the weapon asks for a
// reload; its own canvas is switched off during a grenade throw so that it cannot be used.
class ReloadButtonBehaviour : public eng::Behaviour {
  public:
    eng::GameObject* reloadButton = nullptr;    // the first child
    eng::Canvas* reloadParentCanvas = nullptr;  // the nearest canvas at or above this object

    // Bound to the button's click.
    void TriggerReloadAction();

    // Hub handlers.
    void TriggerReloadPrompt(bool state);
    void SetButtonActiveState(bool b);
    void ResetToDefaultState();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
