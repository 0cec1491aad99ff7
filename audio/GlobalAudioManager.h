#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// The music: the menu music, the track of the chosen mood during play and the game-over music,
// with the fade-out between screens and the pitch bend when a game is lost.
class GlobalAudioManager : public eng::Behaviour {
  public:
    static inline GlobalAudioManager* _globalAudioManager = nullptr;

    static constexpr int kMoodCount = 14;

    // Scene references.
    eng::AudioSource* musicAudioSource = nullptr;
    const eng::AudioClip* menuMusic = nullptr;
    const eng::AudioClip* gameOverMusic = nullptr;

    bool musicOn = true;
    bool soundOn = true;
    // One track per music mood, in mood order (scene).
    std::vector<const eng::AudioClip*> inGameMusic;
    std::array<std::string_view, kMoodCount> musicMoodStrings{};
    // The highest mood index: the number of tracks less one, set when waking.
    int maxSongs = -1;

    std::string_view musicVolString = "musicVol";
    std::string_view soundFxVolString = "soundFxVol";
    std::string_view gameplaySoundsString = "gameplaySoundsVol";
    // The "on" levels of the switchable channels in dB, read from the mixer when waking.
    float musicChannelDefaultVol = 0.0f;
    float soundFxChannelDefaultVol = 0.0f;
    float gameplaySoundsChannelDefaultVol = 0.0f;

    float pitchFadeTarget = 0.4f;
    float pitchFadeTime = 1.0f;
    float fadeOutTime = 3.0f;
    float musicSourceVolDefault = 1.0f;
    bool fadingOut = false;
    bool decreasingPitch = false;
    eng::RoutineHandle fadeAudioRoutine{};
    eng::RoutineHandle pitchFadeRoutine{};
    eng::RoutineHandle soundFxFadeRoutine{};
    eng::WaitForSeconds gameOverYieldWait{0.25f};

    // -1 plays the menu music, 0 to maxSongs the track of that mood.
    void SetAndPlayMusic(int i);
    // Fades the music out over fadeOutTime; a second call during a fade does nothing.
    void StopMusic();
    // Bends the music's pitch down and stops it; the caller waits for it to end.
    eng::Routine GameOverMusic();
    void PlayGameOverMusic();
    // The music, the sound effects or the gameplay sounds to their "on" level or silent.
    void SetMusicState(bool state);
    void SetSoundFxState(bool state);
    void TurnGameplaySoundsOn(bool state);
    // Raises a mixer channel from silence to the level over fadeOutTime of game time; the caller
    // runs it.
    eng::Routine AudioChannelFadeIn(std::string_view channelName, float targetVol);
    // Fades the sound effects in to their "on" level; switching sounds on or off ends it.
    void FadeSoundFxIn();
    // Hub handler: a game being played pauses its music and silences its gameplay sounds (the
    // sound setting is applied one group up, to the sound effects).
    void SetAudioPauseState(bool paused);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::Routine FadeOutMusic();
    eng::Routine BendPitchDown();
};
