#include "audio/UiSoundsManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"

void UiSoundsManager::Awake() {
    if (!eng::ClaimSingleton(_uiSoundsManager, this)) return;
    uiSource = gameObject().GetComponent<eng::AudioSource>();
}

void UiSoundsManager::OnDestroy() {
    eng::ReleaseSingleton(_uiSoundsManager, this);
}

void UiSoundsManager::PlaySelectSound() {
    // Nothing to play yet: the interface clips arrive with the synthesised sound effects.
}
