#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "scene/ISmashGlassAction.h"

namespace eng {
class AudioSource;
}

// The alarm that goes off when the glass bursts: a moment later it sounds at full volume for a
// while, then fades out and stops.
class AlarmAudioTrigger : public eng::Behaviour, public ISmashGlassAction {
  public:
    static constexpr float kFadeOutTime = 3.0f;

    eng::AudioSource* source = nullptr;  // its own, taken when waking
    float volDefault = 1.0f;             // the source's volume when waking
    bool fadingOut = false;
    eng::WaitForSeconds reactDelay{0.5f};
    eng::WaitForSeconds fadeDelay{2.0f};

    void TriggerAction() override;
    // OnResetEverything: the volume back; a fade under way ends at its next frame.
    void Reset();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Routine SoundTheAlarm();
};
