#pragma once

#include "ui/ColourSelectorImage.h"

// The frame over the picked skin colour button. It follows every skin colour pick, whoever
// makes it (a button, the defaults, a loaded save).
class SkinSelectorImage : public ColourSelectorImage {
  public:
    static inline SkinSelectorImage* _skinSelectorImage = nullptr;

    SkinSelectorImage() : ColourSelectorImage("skin") {}

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
