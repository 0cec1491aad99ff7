#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "persistence/ColourValues.h"
#include "persistence/DeviceStoredSettings.h"
#include "persistence/NrbfWriter.h"
#include "persistence/PlayerStoredData.h"
#include "persistence/SavedRecordFile.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

// Owns the two saved records: the player record ("/gamesave.save": statistics, balance,
// boosters, badges, colours, mood, shake and flash) and the device settings
// ("/devicesettings.save": music, sounds, resolution scale), in the data folder the program
// chose (eng::DataDirectory::current(); without one nothing is read or written).
//
// On its first frame it loads the device settings. The player record is loaded once at
// start-up, by the sign-in routine (the cloud copy through LoadCloudSaveData when signed in,
// else LoadLocalSaveGame); saves asked for before that first load has ended are held and made
// once it has, so they can never write starting values over the player's record. A save asked
// for while another is under way follows it, once however often it was asked for, so the last
// values are never left unsaved. With no player file at all the first-run values are set and
// saved at once.
//
// Loaded values outside their range (a negative balance, a NaN best, a colour beyond 0..1, ...)
// are clamped with a log line. The play time grows by the real time between two fills.
class SaveGameManager : public eng::Behaviour {
  public:
    static inline SaveGameManager* _saveGameManger = nullptr;

    bool isWipBuild = false;  // development switch: SaveGame and LoadGame do nothing

    // The current records; absent until the first load, fill or save makes one.
    std::unique_ptr<PlayerStoredData> _playerData;
    std::unique_ptr<DeviceStoredSettings> _deviceSettings;

    // A player-record save or load is under way: a further LoadGame is dropped; a further
    // SaveGame is made once it ends.
    bool saveDataChangeInProgress = false;
    // A device-settings write is under way: a further DeviceSave is made once it ends.
    bool deviceSettingsChangeInProgress = false;

    // Saves the device settings, then the player record: through the cloud copy's routine when
    // the scene has one (it writes the local file first), else to the local file alone.
    void SaveGame();
    // Writes the device settings alone (the music and sound toggles).
    void DeviceSave();
    // Loads the player record again (a menu control may offer it).
    void LoadGame();
    // The current player record as a stream, followed by zero bytes up to the buffer's size.
    std::vector<std::uint8_t> GetSaveDataByteArray() const;
    // The same into bytes, which keep their capacity (no allocation once they are big enough).
    void GetSaveDataByteArray(std::vector<std::uint8_t>& bytes) const;
    // Applies a player record received as bytes. Bytes that are no complete player record
    // (cut short, another record kind, anything but zeros after the stream, or none) load the
    // local file instead.
    void LoadCloudSaveData(std::span<const std::uint8_t> bytes);

    // The first load of the player record has ended (applied, first run, or failed).
    bool firstLoadEnded() const { return firstLoadEnded_; }
    // No save or load of either record is running or waiting to run, the cloud copy's included.
    bool savesSettled() const;

    // Colour and vector helpers for the saved float arrays.
    static void SaveColourValues(eng::Color colour, ColourValues& values);
    static eng::Color GetColourFromValues(const ColourValues& values);
    static void SetColourValues(std::span<const float> newValues, std::span<float> oldValues);
    static eng::Vec2 GetVectorFromValues(std::span<const float> values);
    static void SetVector2Values(std::span<const float> newValues, std::span<float> oldValues);

    // Timed routines; each ends a frame after its work.
    eng::Routine LoadDeviceSettings();
    eng::Routine LoadInSavedDeviceSettings(const DeviceStoredSettings& record);
    eng::Routine SaveDeviceSettings();
    eng::Routine SetDeviceSettingsValues();
    eng::Routine LoadLocalSaveGame();
    // Pushes the record into the game; a record with an unset colour gets the default colours.
    eng::Routine LoadInSavedValues(PlayerStoredData& record);
    eng::Routine SaveGameDataLocally();
    eng::Routine SetSaveDataValues();
    // First run: default colours, shake, flash, sounds and resolution, saved at once.
    void SetDefaultValues();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void EndFirstLoad();
    void ReleaseHeldSave();
    void ReleaseHeldDeviceSave();
    // Values that no running game can hold are brought into range, each with a log line.
    void ClampToValidRanges(PlayerStoredData& record) const;
    void ClampToValidRanges(DeviceStoredSettings& record) const;
    bool filesEnabled() const { return playerFile_.enabled(); }

    SavedRecordFile playerFile_{""};
    SavedRecordFile deviceFile_{""};
    bool firstLoadEnded_ = false;
    bool saveHeld_ = false;  // a SaveGame came before the first load or during a save
    bool deviceLoadEnded_ = false;
    bool deviceSaveHeld_ = false;    // a DeviceSave came before the load or during a write
    double lastFillRealtime_ = 0.0;  // real time of the previous fill (0: the start)
};
