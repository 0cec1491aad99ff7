/*
 * Plays a random clip from the list that fits each request, on the source the caller hands in.
 * Sparks, drips and flickers start at once, while shell sounds go through a delayed routine
 * guarded by a flag. That flag drops further requests until the routine ends, or until a reset or
 * disabling clears it.
 */
#include "audio/EnviroSoundsManager.h"

#include "core/GameEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"

void EnviroSoundsManager::Awake() {
    eng::ClaimSingleton(_enviroSoundsManager, this);
}

void EnviroSoundsManager::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&EnviroSoundsManager::Reset>(this);
}

void EnviroSoundsManager::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&EnviroSoundsManager::Reset>(this);
    // A pending shell sound stops with the object; the next shot may ask again.
    runningEmptyShellRoutine = false;
}

void EnviroSoundsManager::OnDestroy() {
    eng::ReleaseSingleton(_enviroSoundsManager, this);
}

void EnviroSoundsManager::PlayRandomClip(eng::AudioSource* source,
                                         const std::vector<const eng::AudioClip*>& clips) {
    if (!source) return;
    if (clips.empty()) {
        eng::Log::Warning("environment sounds: no clips to play");
        return;
    }
    source->Stop();
    // The index is used unchecked, so it relies on the integer range leaving out its upper bound:
    // three clips give 0, 1 or 2.
    source->clip =
        clips[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
    source->Play();
}

void EnviroSoundsManager::PlayElecSparkSound(eng::AudioSource* source) {
    PlayRandomClip(source, enviroSoundsData.elecSparkSounds);
}

void EnviroSoundsManager::PlayDripSound(eng::AudioSource* source) {
    PlayRandomClip(source, enviroSoundsData.fluidDripSounds);
}

void EnviroSoundsManager::PlayLightFlickerSound(eng::AudioSource* source) {
    PlayRandomClip(source, enviroSoundsData.hangingLightsFlicker);
}

void EnviroSoundsManager::PlayEmptyShellSound(eng::AudioSource* source) {
    if (runningEmptyShellRoutine || !isActiveAndEnabled()) return;
    // Raised before the routine starts, so a second shot in the same frame is already turned away.
    // The enabled check comes first, so that a disabled manager never leaves the flag up.
    runningEmptyShellRoutine = true;
    StartRoutine(EmptyShellSound(source));
}

eng::Routine EnviroSoundsManager::EmptyShellSound(eng::AudioSource* source) {
    co_await emptyShellSoundFirstWait;
    PlayRandomClip(source, enviroSoundsData.emptyShellSounds);
    // Holds the flag a little longer: a shot at 0 s sounds at 0.45 s, and requests before 0.65 s
    // are dropped, not queued.
    co_await emptyShellSoundEndWait;
    runningEmptyShellRoutine = false;
}

void EnviroSoundsManager::Reset() {
    runningEmptyShellRoutine = false;
}
