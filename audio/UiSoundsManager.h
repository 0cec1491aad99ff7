#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// The interface clicks: select, back, hover and move sounds. Each sound cuts off the one before
// it on the same source.
class UiSoundsManager : public eng::Behaviour {
  public:
    static inline UiSoundsManager* _uiSoundsManager = nullptr;

    eng::AudioSource* uiSource = nullptr;             // its own source, taken when waking
    eng::AudioSource* uiSourceTransitions = nullptr;  // scene
    // Scene clips.
    const eng::AudioClip* uiSelectSound = nullptr;
    const eng::AudioClip* uiBackSound = nullptr;
    const eng::AudioClip* uiHoverSound = nullptr;
    const eng::AudioClip* uiMoveSound = nullptr;

    // Both play on the transitions source.
    void PlaySelectSound();
    void PlayBackSound();
    // Both play on the own source, so that a hover never cuts off a selection.
    void PlayHoverSound();
    void PlayMoveSound();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
