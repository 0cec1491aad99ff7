#pragma once

#include "platform/core/Behaviour.h"

// The frame over the picked skin colour button of the character-colour screen.
class SkinSelectorImage : public eng::Behaviour {
  public:
    static inline SkinSelectorImage* _skinSelectorImage = nullptr;

    // The picked button; the save keeps it as the skin button number.
    int currentButtonId = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;
};
