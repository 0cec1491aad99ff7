#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

namespace eng {
class Text;
}

// One of the two ammunition texts of the HUD: the rounds in the clip or the spare clips.
class AmmoHudListener : public eng::Behaviour {
  public:
    eng::Text* text = nullptr;  // own
    bool roundsListener = false;
    bool clipsListener = false;  // any text that is not a rounds listener shows the clips

    void TextUpdate(std::string_view a, std::string_view c);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
