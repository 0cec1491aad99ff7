#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Canvas;
}

// Switches the gameplay interface on when play begins and off for the final score, while
// paused and at every reset.
class CanvasEnablerListener : public eng::Behaviour {
  public:
    eng::Canvas* canvas = nullptr;  // own

    void SetCanvasState(bool state);
    void PauseGameCanvasState(bool state);
    void ResetToDefaultState();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
