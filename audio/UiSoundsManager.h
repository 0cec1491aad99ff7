#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class AudioSource;
}

// The interface clicks: select, back, hover and move sounds.
class UiSoundsManager : public eng::Behaviour {
  public:
    static inline UiSoundsManager* _uiSoundsManager = nullptr;

    eng::AudioSource* uiSource = nullptr;             // its own source, taken when waking
    eng::AudioSource* uiSourceTransitions = nullptr;  // scene

    void PlaySelectSound();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
