#pragma once

#include "platform/core/Behaviour.h"

// Owns the saved player record and device settings, and writes them.
class SaveGameManager : public eng::Behaviour {
  public:
    static inline SaveGameManager* _saveGameManger = nullptr;

    bool isWipBuild = false;  // development switch: SaveGame does nothing

    // Saves the device settings, then the player record.
    void SaveGame();
    void DeviceSave();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
