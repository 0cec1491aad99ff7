#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "scene/ISmashGlassAction.h"

namespace eng {
class Animator;
}

// A warning animation that starts looping a moment after the glass bursts and ends when the
// game is reset. The trigger names are set for each object.
class PlayLoopedAnim : public eng::Behaviour, public ISmashGlassAction {
  public:
    eng::Animator* loopAnims = nullptr;  // its own, taken when waking
    eng::WaitForSeconds reactDelay{0.5f};
    std::string loopAnimTriggerString;
    std::string endAnimTriggerString;

    void TriggerAction() override;
    // OnResetEverything.
    void Reset();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Routine StartLoop();
};
