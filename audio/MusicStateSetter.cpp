/*
 * A press flips the manager's flag and raises the music event; the handler then updates the image,
 * the mixer and the saved settings.
 */
#include "audio/MusicStateSetter.h"

#include "audio/GlobalAudioManager.h"
#include "core/GameEvents.h"
#include "persistence/SaveGameManager.h"
#include "platform/ui/UiImage.h"

void MusicStateSetter::OnEnable() {
    GameEvents::OnAdjustMusic.Subscribe<&MusicStateSetter::SetMusicState>(this);
}

void MusicStateSetter::OnDisable() {
    GameEvents::OnAdjustMusic.Unsubscribe<&MusicStateSetter::SetMusicState>(this);
}

void MusicStateSetter::AdjustState() {
    GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager;
    if (!audio) return;
    // Flipped before the event goes out, because the handler reads this flag and ignores the
    // event's argument.
    audio->musicOn = !audio->musicOn;
    GameEvents::SetMusicState(audio->musicOn);
}

void MusicStateSetter::SetMusicState(bool) {
    // The manager's flag is the setting; the event only says that it changed.
    GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager;
    if (!audio) return;
    if (strikethroughImage) strikethroughImage->SetEnabled(!audio->musicOn);
    // Applied from the flag, so repeated events with the same setting change nothing audible.
    audio->SetMusicState(audio->musicOn);
    if (SaveGameManager::_saveGameManger) SaveGameManager::_saveGameManger->DeviceSave();
}
