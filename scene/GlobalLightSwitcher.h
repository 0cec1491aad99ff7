#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Light2D;
}

// The room's light: calm in the menus, the emergency light from the moment the glass bursts
// until the game is reset.
class GlobalLightSwitcher : public eng::Behaviour {
  public:
    eng::Light2D* globalLightDefault = nullptr;  // the gameplay light
    eng::Light2D* globalLightMenus = nullptr;

    // OnGlassSmashed.
    void GameplayLighting();
    // OnResetEverything.
    void Reset();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
