#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

// The opening set piece: the smasher breaks the containment glass when a game starts.
class IntroManager : public eng::Behaviour {
  public:
    static inline IntroManager* _introManager = nullptr;

    // How long the game intro holds the menu framing before the gameplay camera.
    eng::WaitForSeconds introDelay{2.5f};

  protected:
    void Awake() override;
    void OnDestroy() override;
};
