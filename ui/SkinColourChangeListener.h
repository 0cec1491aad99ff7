#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class SpriteRenderer;
class UiImage;
}  // namespace eng

// On every character sprite and preview image that shows the skin: recolours it at each skin
// colour pick and keeps the pick in the global colour values that the save writes.
class SkinColourChangeListener : public eng::Behaviour {
  public:
    // Own, found when waking; either may be absent.
    eng::SpriteRenderer* skinSprite = nullptr;
    eng::UiImage* skinImage = nullptr;

    // Hub handler.
    void ChangeColour(eng::Color newColour, int i);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
