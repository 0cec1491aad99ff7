#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class UiImage;
}

// One tab of a tabbed screen's tab strip: its colour says whether it is the selected tab, it
// lights up under the pointer while it is not, and it sounds when chosen.
class InterfaceTabButtons : public eng::Behaviour {
  public:
    eng::Color tabSelectedColour = eng::Color::White();  // scene
    eng::Color tabInactiveColour = eng::Color::White();  // scene
    bool tabIsActive = false;                            // the tab is selected
    eng::UiImage* tabImage = nullptr;                    // own, found when waking

    void SelectTab();
    void DeactivateTab();
    // Pointer enter and exit.
    void PointerOver();
    void PointerExit();
    // Shows or hides the tab.
    void SetActiveState(bool b);

  protected:
    void Awake() override;
};
