#pragma once

#include "audio/IOnOffState.h"
#include "platform/core/Behaviour.h"

namespace eng {
class UiImage;
}

// The music toggle of the main menu. Whoever switches the music (this toggle, the pause
// menu, the save manager's load), it strikes the toggle through while off, applies the setting
// to the mixer and stores the device settings.
class MusicStateSetter : public eng::Behaviour, public IOnOffState {
  public:
    eng::UiImage* strikethroughImage = nullptr;  // scene: shown while the music is off

    void AdjustState() override;
    // Hub handler.
    void SetMusicState(bool state);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
