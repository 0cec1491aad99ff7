/*
 * Drives one music source and three mixer channels. Tracks are switched, faded and bent on the
 * source itself, while the on/off settings only move channel levels, so a muted track keeps its
 * place. Fades run as routines whose handles and flags are kept here, so that a later call can
 * stop one or decline to start a second. The levels read on waking are what everything later
 * returns to.
 */
#include "audio/GlobalAudioManager.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"

void GlobalAudioManager::Awake() {
    // A duplicate manager stops here, before it reads any levels.
    if (!eng::ClaimSingleton(_globalAudioManager, this)) return;
    musicOn = true;
    soundOn = true;
    // Read before anything silences a channel; a level taken later could be the silent one, and
    // "on" would then stay silent.
    eng::AudioMixer::GetFloat(musicVolString, musicChannelDefaultVol);
    eng::AudioMixer::GetFloat(soundFxVolString, soundFxChannelDefaultVol);
    eng::AudioMixer::GetFloat(gameplaySoundsString, gameplaySoundsChannelDefaultVol);
    if (musicAudioSource) musicSourceVolDefault = musicAudioSource->volume;
    musicMoodStrings = {"Regular", "Angry",  "Sad",     "80's Cool", "Funky",
                        "Rage",    "Jovial", "Retro",   "Peaceful",  "Trippy",
                        "Relaxed", "Badass", "Frantic", "Kickin It"};
    // With no tracks this is -1, so only the menu music passes the range check in SetAndPlayMusic.
    maxSongs = static_cast<int>(inGameMusic.size()) - 1;
}

void GlobalAudioManager::OnEnable() {
    GameEvents::OnPauseState.Subscribe<&GlobalAudioManager::SetAudioPauseState>(this);
    GameEvents::OnResetEverything.Subscribe<&GlobalAudioManager::StopMusic>(this);
}

void GlobalAudioManager::OnDisable() {
    GameEvents::OnPauseState.Unsubscribe<&GlobalAudioManager::SetAudioPauseState>(this);
    GameEvents::OnResetEverything.Unsubscribe<&GlobalAudioManager::StopMusic>(this);
}

void GlobalAudioManager::OnDestroy() {
    eng::ReleaseSingleton(_globalAudioManager, this);
}

void GlobalAudioManager::SetAndPlayMusic(int i) {
    if (i < -1 || i > maxSongs) {
        eng::Log::Warning("SetAndPlayMusic: no music for mood %d (highest is %d)", i, maxSongs);
        return;
    }
    if (musicOn && fadingOut) {
        // A fade left running would go on lowering the volume of the new track. A stopped routine
        // never reaches its own last line, so the flag is cleared by hand.
        StopRoutine(fadeAudioRoutine);
        fadeAudioRoutine = {};
        fadingOut = false;
    }
    if (!musicAudioSource) return;
    musicAudioSource->Stop();
    // A fade-out leaves the source at volume 0, so the volume is restored before the next track
    // plays.
    musicAudioSource->volume = musicSourceVolDefault;
    musicAudioSource->clip = i == -1 ? menuMusic : inGameMusic[i];
    musicAudioSource->Play();
}

void GlobalAudioManager::StopMusic() {
    if (fadingOut) return;
    if (fadeAudioRoutine.generation != 0) StopRoutine(fadeAudioRoutine);
    fadeAudioRoutine = StartRoutine(FadeOutMusic());
}

eng::Routine GlobalAudioManager::FadeOutMusic() {
    fadingOut = true;
    // The fade starts from the current volume, not the default: from 0.8, half of fadeOutTime
    // gives 0.4.
    const float startVolume = musicAudioSource ? musicAudioSource->volume : 0.0f;
    co_await eng::CountUp(fadeOutTime, [this, startVolume](float elapsed) {
        // The source plays on at volume 0 until the next track.
        if (musicAudioSource)
            musicAudioSource->volume =
                eng::Lerp(startVolume, 0.0f, eng::Clamp01(elapsed / fadeOutTime));
    });
    fadingOut = false;
}

eng::Routine GlobalAudioManager::GameOverMusic() {
    // A bend is already under way, so this caller waits one frame and leaves the stopping and
    // restoring to the first.
    if (decreasingPitch) {
        co_await eng::NextFrame{};
        co_return;
    }
    if (pitchFadeRoutine.generation != 0) StopRoutine(pitchFadeRoutine);
    pitchFadeRoutine = StartRoutine(BendPitchDown());
    co_await eng::WaitForRoutine{pitchFadeRoutine};
    if (!musicAudioSource) co_return;
    // Stopped before pitch and volume go back, so the old track is not heard jumping to normal.
    // PlayGameOverMusic sets neither and counts on them being restored here.
    musicAudioSource->Stop();
    musicAudioSource->pitch = 1.0f;
    musicAudioSource->volume = musicSourceVolDefault;
}

eng::Routine GlobalAudioManager::BendPitchDown() {
    decreasingPitch = true;
    const float startPitch = musicAudioSource ? musicAudioSource->pitch : 1.0f;
    const float startVolume = musicAudioSource ? musicAudioSource->volume : 0.0f;
    // Pitch and volume fall together: from pitch 1 to the target 0.4, halfway through gives 0.7 at
    // half the starting volume.
    co_await eng::CountUp(pitchFadeTime, [this, startPitch, startVolume](float elapsed) {
        const float t = eng::Clamp01(elapsed / pitchFadeTime);
        if (musicAudioSource) {
            musicAudioSource->pitch = eng::Lerp(startPitch, pitchFadeTarget, t);
            musicAudioSource->volume = eng::Lerp(startVolume, 0.0f, t);
        }
    });
    // A short silence after the bend; the flag stays up through it, so a new bend cannot start
    // yet.
    co_await gameOverYieldWait;
    decreasingPitch = false;
    co_await eng::NextFrame{};
}

void GlobalAudioManager::PlayGameOverMusic() {
    // The gameplay channel sits under the sound effects: it follows the game, and the sound
    // setting silences it from above.
    eng::AudioMixer::SetFloat(gameplaySoundsString, eng::AudioMixer::kSilentDb);
    if (!musicAudioSource) return;
    musicAudioSource->clip = gameOverMusic;
    musicAudioSource->Play();
}

void GlobalAudioManager::SetMusicState(bool state) {
    // Moves only the channel level; the musicOn flag belongs to the callers.
    eng::AudioMixer::SetFloat(musicVolString,
                              state ? musicChannelDefaultVol : eng::AudioMixer::kSilentDb);
}

void GlobalAudioManager::SetSoundFxState(bool state) {
    // The player's choice wins over a fade-in under way.
    StopRoutine(soundFxFadeRoutine);
    soundFxFadeRoutine = {};
    eng::AudioMixer::SetFloat(soundFxVolString,
                              state ? soundFxChannelDefaultVol : eng::AudioMixer::kSilentDb);
}

void GlobalAudioManager::TurnGameplaySoundsOn(bool state) {
    eng::AudioMixer::SetFloat(gameplaySoundsString,
                              state ? gameplaySoundsChannelDefaultVol : eng::AudioMixer::kSilentDb);
}

void GlobalAudioManager::FadeSoundFxIn() {
    StopRoutine(soundFxFadeRoutine);
    soundFxFadeRoutine =
        StartRoutine(AudioChannelFadeIn(soundFxVolString, soundFxChannelDefaultVol));
}

eng::Routine GlobalAudioManager::AudioChannelFadeIn(std::string_view channelName, float targetVol) {
    float level = eng::AudioMixer::kSilentDb;
    // The level lives in the coroutine's frame, so the reference stays valid while the count runs.
    // Steps at 1, 2 and 3 s of a 3 s fade leave 2/3, then 2/9, then none of the gap, so the curve
    // depends on the frame rate but its end does not.
    co_await eng::CountUp(fadeOutTime, [this, &level, channelName, targetVol](float elapsed) {
        // Each step starts from the last level: quick at first, exactly on target at the end.
        level = eng::Lerp(level, targetVol, eng::Clamp01(elapsed / fadeOutTime));
        eng::AudioMixer::SetFloat(channelName, level);
    });
}

void GlobalAudioManager::SetAudioPauseState(bool paused) {
    const GameManager* game = GameManager::_gameManager;
    // Outside a game, pausing must not touch the menu or game-over music.
    if (!game || !game->gameBeingPlayed) return;
    if (paused) {
        if (musicAudioSource) musicAudioSource->Pause();
        eng::AudioMixer::SetFloat(gameplaySoundsString, eng::AudioMixer::kSilentDb);
        return;
    }
    // A paused track goes on where it stopped.
    if (musicOn && musicAudioSource) {
        // Unpausing keeps the position in the track; a source that is not paused is told to play
        // instead.
        if (musicAudioSource->isPaused())
            musicAudioSource->UnPause();
        else
            musicAudioSource->Play();
    }
    TurnGameplaySoundsOn(true);
}
