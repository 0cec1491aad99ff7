#pragma once

#include <string>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class Animator;
}

// A hanging lamp that, every few seconds, swings in one of three ways at a random pace. The
// swing clips end by calling ResetInt, which lets the lamp come to rest.
class HangingLightAnims : public eng::Behaviour, public eng::AnimationEventReceiver {
  public:
    eng::Animator* lightAnims = nullptr;  // its own, taken when waking
    std::string randAnimString = "randAnim";
    std::string randSpeedFloatString = "randSpeed";
    int randAnimNum = 0;
    float minSpeed = 0.85f;
    float maxSpeed = 2.0f;
    float minWait = 4.0f;
    float maxWait = 15.0f;
    bool playAnims = false;

    // Clip event at the end of a swing.
    void ResetInt();
    // Starts the loop (over, when one runs) or lets it end at its next turn.
    void StartAnims();
    void HaltAnims();

    void OnAnimationEvent(const eng::AnimationEvent& event) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    eng::Routine SwingNowAndThen();

    eng::RoutineHandle loop_{};
};
