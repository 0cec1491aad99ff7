#pragma once

#include <vector>

#include "audio/EnviroSounds_SO.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// Plays the room's environment sounds on the sources that ask: electric sparks, drips, the
// hanging lamp's flicker, and the spent shells that follow the shots (at most one every
// 0.65 s of game time, 0.45 s after the shot that asked for it).
class EnviroSoundsManager : public eng::Behaviour {
  public:
    static inline EnviroSoundsManager* _enviroSoundsManager = nullptr;

    EnviroSounds_SO enviroSoundsData;  // scene
    bool runningEmptyShellRoutine = false;
    eng::WaitForSeconds emptyShellSoundFirstWait{0.45f};
    eng::WaitForSeconds emptyShellSoundEndWait{0.2f};

    void PlayElecSparkSound(eng::AudioSource* source);
    void PlayDripSound(eng::AudioSource* source);
    void PlayLightFlickerSound(eng::AudioSource* source);
    void PlayEmptyShellSound(eng::AudioSource* source);
    // Hub handler.
    void Reset();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::Routine EmptyShellSound(eng::AudioSource* source);
    static void PlayRandomClip(eng::AudioSource* source,
                               const std::vector<const eng::AudioClip*>& clips);
};
