/*
 * Passes the drip clip's event on to the shared sound manager, which picks the clip and plays it
 * on this object's source; without a manager the drop is silent.
 */
#include "audio/DripAudioTrigger.h"

#include "audio/EnviroSoundsManager.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void DripAudioTrigger::Awake() {
    source = gameObject().GetComponent<eng::AudioSource>();
}

void DripAudioTrigger::PlayDripSound() {
    if (EnviroSoundsManager::_enviroSoundsManager)
        EnviroSoundsManager::_enviroSoundsManager->PlayDripSound(source);
}

void DripAudioTrigger::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("PlayDripSound")) PlayDripSound();
}
