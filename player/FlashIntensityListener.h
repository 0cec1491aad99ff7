#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Light2D;
}

// Scales the brightness of a flashing light (a muzzle flash, the flame glow) by the
// flash-intensity setting, keeping its hue and saturation.
class FlashIntensityListener : public eng::Behaviour {
  public:
    eng::Light2D* flashLighting = nullptr;  // the own light, found when waking
    eng::Color flashColour{};
    // Hue (0 to 1), saturation and value of the light's colour when waking.
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    float vDefault = 0.0f;
    float newV = 0.0f;

    void ChangeFlashIntensity(float sliderValue);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
