/*
 * Turns the swing clip's named events into calls: the flicker goes through the shared sound
 * manager, which picks a clip, while the hum source is paused and unpaused directly. Other event
 * names are ignored, and an unset hum source is skipped.
 */
#include "audio/LightsAudioController.h"

#include "audio/EnviroSoundsManager.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/audio/AudioSource.h"

void LightsAudioController::PlayFlickerSound() {
    if (EnviroSoundsManager::_enviroSoundsManager)
        EnviroSoundsManager::_enviroSoundsManager->PlayLightFlickerSound(lightFlickerSource);
}

void LightsAudioController::PauseHumSounds() {
    if (lightHumSource) lightHumSource->Pause();
}

void LightsAudioController::UnPauseHumSounds() {
    if (lightHumSource) lightHumSource->UnPause();
}

void LightsAudioController::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("PlayFlickerSound"))
        PlayFlickerSound();
    else if (event.Is("PauseHumSounds"))
        PauseHumSounds();
    else if (event.Is("UnPauseHumSounds"))
        UnPauseHumSounds();
}
