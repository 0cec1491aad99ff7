#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Canvas;
}

// Hides its gameplay canvas the moment a game ends; something else shows it again.
class GameOverListener : public eng::Behaviour {
  public:
    eng::Canvas* objectCanvas = nullptr;  // its own, found when waking

    void DisableCanvas();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
