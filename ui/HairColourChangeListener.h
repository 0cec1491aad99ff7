#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class SpriteRenderer;
class UiImage;
}  // namespace eng

// On every character sprite and preview image that shows the hair: recolours it at each hair
// colour pick and keeps the pick in the global colour values that the save writes.
class HairColourChangeListener : public eng::Behaviour {
  public:
    // Own, found when waking; either may be absent.
    eng::SpriteRenderer* hairSprite = nullptr;
    eng::UiImage* hairImage = nullptr;

    // Hub handler.
    void ChangeColour(eng::Color newColour, int i);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
