#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/services/SavedGameMetadata.h"

// Keeps a copy of the player record as one saved game of the online game service. Every save of
// the player record passes through it (the local file first, then the cloud copy), and when the
// player is signed in at start-up the record is loaded from the service; whenever the service
// side fails, the local file is used.
class GooglePlayCloudSaves : public eng::Behaviour {
  public:
    static inline GooglePlayCloudSaves* _gpCloudSaves = nullptr;

    std::string gpCloudSaveName = "gp_saveData";
    // A cloud write is under way, from the start of the save routine to the service's answer.
    bool savingData = false;
    // A cloud read is under way.
    bool loadingData = false;
    // The payload of the write under way.
    std::vector<std::uint8_t> saveDataArray;

    // Started by SaveGameManager.SaveGame, with its saveDataChangeInProgress set.
    eng::Routine SaveGameGpCloud();
    // Started by the sign-in routine and by SaveGameManager.LoadGame.
    eng::Routine LoadGameGpCloud();

    void OpenSavedGame(std::string_view filename);
    // This class's write step: commits the payload with a new description and played time.
    void SaveGame(const eng::SavedGameMetadata& game, std::span<const std::uint8_t> savedData,
                  std::int64_t totalPlaytimeMs);
    void LoadGameData(const eng::SavedGameMetadata& game);

    // The service's answers.
    void OnSavedGameOpened(eng::SavedGameStatus status, const eng::SavedGameMetadata& game);
    void OnSavedGameWritten(eng::SavedGameStatus status, const eng::SavedGameMetadata& game);
    void OnSavedGameDataRead(eng::SavedGameStatus status, std::span<const std::uint8_t> data);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The player record in the local file was played for longer than the cloud copy: on this
    // device the player went on offline, and that progress must not be lost.
    bool LocalCopyPlayedLonger(std::int64_t cloudPlayedMs) const;

    eng::SavedGameMetadata opened_;
    // A save was refused while a cloud write was under way; it is made again once that write
    // has been answered, so that no save is lost.
    bool saveRefusedWhileWriting_ = false;
    char description_[96] = {};
};
