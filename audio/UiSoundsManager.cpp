/*
 * Plays interface sounds over two sources, restarting the chosen source with the new clip on each
 * call.
 */
#include "audio/UiSoundsManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"

namespace {

void PlayOn(eng::AudioSource* source, const eng::AudioClip* clip) {
    // Checked before Stop, so a missing clip leaves the current sound playing.
    if (!source || !clip) return;
    source->Stop();
    source->clip = clip;
    source->Play();
}

}  // namespace

void UiSoundsManager::Awake() {
    // An instance that fails to claim the slot never looks up its source.
    if (!eng::ClaimSingleton(_uiSoundsManager, this)) return;
    uiSource = gameObject().GetComponent<eng::AudioSource>();
}

void UiSoundsManager::OnDestroy() {
    eng::ReleaseSingleton(_uiSoundsManager, this);
}

void UiSoundsManager::PlaySelectSound() {
    PlayOn(uiSourceTransitions, uiSelectSound);
}

void UiSoundsManager::PlayBackSound() {
    PlayOn(uiSourceTransitions, uiBackSound);
}

void UiSoundsManager::PlayHoverSound() {
    PlayOn(uiSource, uiHoverSound);
}

void UiSoundsManager::PlayMoveSound() {
    PlayOn(uiSource, uiMoveSound);
}
