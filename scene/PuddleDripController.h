#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class Animator;
}

// A puddle under a leak: every few seconds a drop falls into it.
class PuddleDripController : public eng::Behaviour {
  public:
    eng::Animator* puddleAnims = nullptr;  // its own, taken when waking
    std::string animTriggerString = "triggerFx";
    float minWait = 2.0f;
    float maxWait = 8.0f;
    bool playAnims = false;

    // Starts the loop (over, when one runs) or lets it end at its next turn.
    void StartAnims();
    void HaltAnims();

  protected:
    void Awake() override;
    void Start() override;

  private:
    eng::Routine DripNowAndThen();

    eng::RoutineHandle loop_{};
};
