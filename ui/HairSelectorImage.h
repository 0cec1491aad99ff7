#pragma once

#include "platform/core/Behaviour.h"

// The frame over the picked hair colour button of the character-colour screen.
class HairSelectorImage : public eng::Behaviour {
  public:
    static inline HairSelectorImage* _hairSelectorImage = nullptr;

    // The picked button; the save keeps it as the hair button number.
    int currentButtonId = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;
};
