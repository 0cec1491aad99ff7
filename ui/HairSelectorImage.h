#pragma once

#include "ui/ColourSelectorImage.h"

// The frame over the picked hair colour button. It follows every hair colour pick, whoever
// makes it (a button, the defaults, a loaded save).
class HairSelectorImage : public ColourSelectorImage {
  public:
    static inline HairSelectorImage* _hairSelectorImage = nullptr;

    HairSelectorImage() : ColourSelectorImage("hair") {}

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
