/*
 * Flips the audio manager's sound flag and, while enabled, answers the sounds event by matching
 * the strikethrough image, the sound effects and the save to that flag.
 */
#include "audio/SoundStateSetter.h"

#include "audio/GlobalAudioManager.h"
#include "core/GameEvents.h"
#include "persistence/SaveGameManager.h"
#include "platform/ui/UiImage.h"

void SoundStateSetter::OnEnable() {
    GameEvents::OnAdjustSounds.Subscribe<&SoundStateSetter::SetSoundsState>(this);
}

void SoundStateSetter::OnDisable() {
    GameEvents::OnAdjustSounds.Unsubscribe<&SoundStateSetter::SetSoundsState>(this);
}

void SoundStateSetter::AdjustState() {
    GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager;
    if (!audio) return;
    // Flipped before the event is raised, since the handler reads this flag and not its argument.
    audio->soundOn = !audio->soundOn;
    GameEvents::SetSoundsState(audio->soundOn);
}

void SoundStateSetter::SetSoundsState(bool) {
    // The manager's flag is the setting; the event only says that it changed.
    GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager;
    if (!audio) return;
    // The strike shows while soundOn is false.
    if (strikethroughImage) strikethroughImage->SetEnabled(!audio->soundOn);
    audio->SetSoundFxState(audio->soundOn);
    if (SaveGameManager::_saveGameManger) SaveGameManager::_saveGameManger->DeviceSave();
}
