#pragma once

#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// The smasher's clip events: a thud at every blow against the glass and the crack stages, each
// with its sound on the smasher's own source.
class IntroEvents : public eng::Behaviour, public eng::AnimationEventReceiver {
  public:
    using ClipList = std::vector<const eng::AudioClip*>;

    eng::AudioSource* source = nullptr;  // its own, taken when waking
    int thudClipsRange = 0;  // how many thuds there are to pick from, counted on the first frame

    // The thuds of the smasher against the glass, and the glass cracking at stages 1, 2 and 3.
    ClipList introGlassThudSounds;
    ClipList introGlassCrackSounds;

    void TriggerGlassThud();
    void TriggerGlassCrack(int i);

    void OnAnimationEvent(const eng::AnimationEvent& event) override;

  protected:
    void Awake() override;
    void Start() override;
};
