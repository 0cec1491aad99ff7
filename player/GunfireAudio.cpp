/*
 * Plays a weapon's shots with slight random changes, or its flame as a loop, and hands the casing
 * sound to the shared sound manager.
 */
#include "player/GunfireAudio.h"

#include "audio/EnviroSoundsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

void GunfireAudio::Awake() {
    if (!gunfireSource) return;
    // Fixed once, because each shot overwrites the source's volume and a range taken from that
    // would drift. A volume of 0.8 gives 0.76 to 0.84.
    volMin = gunfireSource->volume * 0.95f;
    volMax = gunfireSource->volume * 1.05f;
}

void GunfireAudio::PlayClipWithRandomAdjusters() {
    if (!gunfireSource) return;
    gunfireSource->Stop();
    gunfireSource->pitch = eng::Random::Range(pitchMin, pitchMax);
    gunfireSource->volume = eng::Random::Range(volMin, volMax);
    gunfireSource->Play();
    if (emptyShellsSource && EnviroSoundsManager::_enviroSoundsManager)
        EnviroSoundsManager::_enviroSoundsManager->PlayEmptyShellSound(emptyShellsSource);
}

void GunfireAudio::PlayLoopedClip() {
    if (!gunfireSource) return;
    gunfireSource->loop = true;
    gunfireSource->Play();
}

void GunfireAudio::StopAudio() {
    if (gunfireSource) gunfireSource->Stop();
}
