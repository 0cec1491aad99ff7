#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// The sounds of the reload animations, called at their marked frames.
class WeaponReloadAudio : public eng::Behaviour, public eng::AnimationEventReceiver {
  public:
    eng::AudioSource* reloadSource = nullptr;  // the own source, found when waking
    const eng::AudioClip* pistolDiscardClip = nullptr;
    const eng::AudioClip* pistolInsertClip = nullptr;
    const eng::AudioClip* rifleDetachClip = nullptr;
    const eng::AudioClip* rifleInsertClip = nullptr;
    const eng::AudioClip* shotgunLoadClip = nullptr;

    void PistolClipDiscard();
    void PistolClipInsert();
    void ShotgunShellInsert();
    void RifleMagDiscard();
    void RifleNewMag();
    void OnAnimationEvent(const eng::AnimationEvent& event) override;

  protected:
    void Awake() override;

  private:
    void Play(const eng::AudioClip* clip);
};
