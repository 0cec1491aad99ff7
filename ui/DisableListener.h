#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {
class GameObject;
}

// Hides scene objects that belong to the menus while a game is played.
class DisableListener : public eng::Behaviour {
  public:
    std::vector<eng::GameObject*> hideableObjects;  // scene

    void SetActiveState(bool objState);
    void Reset();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
