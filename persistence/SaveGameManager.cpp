#include "persistence/SaveGameManager.h"

#include "platform/core/Singleton.h"

void SaveGameManager::Awake() {
    eng::ClaimSingleton(_saveGameManger, this);
}

void SaveGameManager::OnDestroy() {
    eng::ReleaseSingleton(_saveGameManger, this);
}

void SaveGameManager::SaveGame() {
    if (isWipBuild) return;
    DeviceSave();
    // The player record is not written yet: the saved records and their files are still to come.
}

void SaveGameManager::DeviceSave() {
    // The device settings are not written yet: the saved records and their files are still to come.
}
