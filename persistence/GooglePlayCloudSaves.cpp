/*
 * Runs cloud saves and loads as chains of service callbacks: open then commit for a save, open
 * then read for a load. The routines start a chain and wait for savingData or loadingData to fall,
 * so each way out of a chain has to lower its flag or the routine would wait for ever. Both kinds
 * share the open step, whose answer looks at the two flags to decide what comes next. A missing
 * client is handled by calling the answer method directly with a failure status, so it takes the
 * same fallback path as a refusal by the service.
 */
#include "persistence/GooglePlayCloudSaves.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/GlobalData.h"
#include "persistence/NrbfReader.h"
#include "persistence/SaveFileNames.h"
#include "persistence/SaveGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/services/GameServicesClient.h"
#include "platform/storage/DataDirectory.h"

namespace {

// Limit for reading the local record when play times are compared: 1 << 20 is 1,048,576 bytes.
constexpr std::size_t kMaxLocalRecordBytes = 1 << 20;
constexpr std::size_t kNameCapacity = 64;
constexpr std::size_t kDescriptionCapacity = 96;

SaveGameManager* Manager() {
    return SaveGameManager::_saveGameManger;
}

}  // namespace

void GooglePlayCloudSaves::Awake() {
    // An instance that does not get the singleton slot prepares nothing further.
    if (!eng::ClaimSingleton(_gpCloudSaves, this)) return;
    // Kept for the whole run, so that a save during play allocates nothing.
    opened_.name.reserve(kNameCapacity);
    opened_.description.reserve(kDescriptionCapacity);
}

void GooglePlayCloudSaves::OnDestroy() {
    eng::ReleaseSingleton(_gpCloudSaves, this);
}

eng::Routine GooglePlayCloudSaves::SaveGameGpCloud() {
    SaveGameManager* manager = Manager();
    if (savingData || !manager) {
        // Refused while a cloud write is under way: once that write is answered the save is
        // made again (OnSavedGameWritten), with the values of that moment.
        if (manager) manager->saveDataChangeInProgress = false;
        // When the refusal comes from a missing manager alone, savingData is false and no repeat
        // is noted.
        saveRefusedWhileWriting_ = savingData;
        co_await eng::NextFrame{};
        co_return;
    }
    // Raised before the first wait, so a save asked for during the steps below is refused instead
    // of running alongside.
    savingData = true;
    // The order matters: the values are gathered, then written to the local file, and only then
    // turned into the cloud payload. Whatever the service answers later, the local write has
    // already had its turn.
    co_await eng::WaitForRoutine{manager->StartRoutine(manager->SetSaveDataValues())};
    co_await eng::WaitForRoutine{manager->StartRoutine(manager->SaveGameDataLocally())};
    manager->GetSaveDataByteArray(saveDataArray);
    // With no payload there is nothing to send and no answer will come, so the flag is lowered
    // here to let the wait below end.
    if (saveDataArray.empty())
        savingData = false;
    else
        OpenSavedGame(gpCloudSaveName);
    co_await eng::WaitUntil{[this] { return !savingData; }};
}

eng::Routine GooglePlayCloudSaves::LoadGameGpCloud() {
    // A second load is dropped, not queued: the one under way will deliver the record.
    if (loadingData) {
        if (SaveGameManager* manager = Manager()) manager->saveDataChangeInProgress = false;
        co_await eng::NextFrame{};
        co_return;
    }
    loadingData = true;
    OpenSavedGame(gpCloudSaveName);
    co_await eng::WaitUntil{[this] { return !loadingData; }};
}

void GooglePlayCloudSaves::OpenSavedGame(std::string_view filename) {
    eng::GameServicesClient* client = eng::GameServicesClient::current();
    if (!client) {
        // No service at all: the same as a refused open.
        OnSavedGameOpened(eng::SavedGameStatus::NotAuthenticated, eng::SavedGameMetadata{});
        return;
    }
    // Conflicting copies are settled by the longest playtime, which relies on the played time that
    // SaveGame sends with each commit.
    client->OpenSavedGame(
        filename, eng::SavedGameDataSource::ReadCacheOrNetwork,
        eng::SavedGameConflictStrategy::UseLongestPlaytime,
        eng::ServiceCallback<eng::SavedGameStatus, const eng::SavedGameMetadata&>::To<
            &GooglePlayCloudSaves::OnSavedGameOpened>(this));
}

void GooglePlayCloudSaves::OnSavedGameOpened(eng::SavedGameStatus status,
                                             const eng::SavedGameMetadata& game) {
    SaveGameManager* manager = Manager();
    if (status == eng::SavedGameStatus::Success) {
        // Copied into a member because the played time is needed again in OnSavedGameDataRead,
        // after this callback has returned.
        opened_ = game;
        if (savingData) {
            const GlobalData* data = GlobalData::_globalData;
            // Seconds become rounded milliseconds: 12.3456 s gives 12346. Without GlobalData the
            // played time is sent as 0.
            const double seconds = data ? data->totalTimePlayed : 0.0;
            SaveGame(opened_, saveDataArray, std::llround(seconds * 1000.0));
        }
        if (loadingData) LoadGameData(opened_);
        return;
    }
    eng::Log::Info("cloud save: the saved game could not be opened; the local file is %s",
                   savingData ? "written instead" : "loaded instead");
    if (manager && savingData) {
        // A player-record save is under way again until this write has ended.
        manager->saveDataChangeInProgress = true;
        manager->StartRoutine(manager->SaveGameDataLocally());
    }
    if (manager && loadingData) manager->StartRoutine(manager->LoadLocalSaveGame());
    // Lowered only after the branches above have used them to choose the fallback; this also
    // releases the routines that wait on them.
    savingData = false;
    loadingData = false;
    saveRefusedWhileWriting_ = false;  // the local write just made holds the then current values
}

void GooglePlayCloudSaves::SaveGame(const eng::SavedGameMetadata& game,
                                    std::span<const std::uint8_t> savedData,
                                    std::int64_t totalPlaytimeMs) {
    eng::GameServicesClient* client = eng::GameServicesClient::current();
    if (!client) {
        OnSavedGameWritten(eng::SavedGameStatus::NotAuthenticated, game);
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char when[64] = "";
    // If the local time cannot be worked out, the text stays empty and the description simply
    // carries no time.
    if (localtime_r(&now, &local)) std::strftime(when, sizeof when, "%c", &local);
    // The text is cut to the size of description_ if needed and still ends with a terminator.
    std::snprintf(description_, sizeof description_, "Saved game at %s", when);
    const eng::SavedGameMetadataUpdate update{.description = description_,
                                              .playedTimeMs = totalPlaytimeMs};
    client->CommitUpdate(
        game, update, savedData,
        eng::ServiceCallback<eng::SavedGameStatus, const eng::SavedGameMetadata&>::To<
            &GooglePlayCloudSaves::OnSavedGameWritten>(this));
}

void GooglePlayCloudSaves::OnSavedGameWritten(eng::SavedGameStatus status,
                                              const eng::SavedGameMetadata&) {
    // Not retried: the local file holds the same record.
    savingData = false;
    // The note is taken and cleared before the repeated save starts, so a refusal during that save
    // can be noted afresh. For the same reason savingData is already down: otherwise the repeat
    // would itself be refused.
    const bool replay = saveRefusedWhileWriting_;
    saveRefusedWhileWriting_ = false;
    if (status != eng::SavedGameStatus::Success)
        eng::Log::Info(
            "cloud save: the cloud copy was not written; the local file holds the record");
    // A save refused while this write was under way would otherwise be lost, locally too.
    if (replay)
        if (SaveGameManager* manager = Manager()) manager->SaveGame();
}

void GooglePlayCloudSaves::LoadGameData(const eng::SavedGameMetadata& game) {
    eng::GameServicesClient* client = eng::GameServicesClient::current();
    if (!client) {
        OnSavedGameDataRead(eng::SavedGameStatus::NotAuthenticated, {});
        return;
    }
    client->ReadBinaryData(
        game, eng::ServiceCallback<eng::SavedGameStatus, std::span<const std::uint8_t>>::To<
                  &GooglePlayCloudSaves::OnSavedGameDataRead>(this));
}

void GooglePlayCloudSaves::OnSavedGameDataRead(eng::SavedGameStatus status,
                                               std::span<const std::uint8_t> data) {
    if (!loadingData) return;  // a read nobody waits for any more
    // Lowered before the manager is looked up, so the waiting routine ends even when there is no
    // manager to receive the data.
    loadingData = false;
    SaveGameManager* manager = Manager();
    if (!manager) return;
    if (status != eng::SavedGameStatus::Success) {
        eng::Log::Info("cloud save: the cloud copy could not be read; the local file is loaded");
        manager->StartRoutine(manager->LoadLocalSaveGame());
    } else if (data.empty()) {
        // Never written: the first sign-in of this player. Its first copy goes with the next
        // save.
        eng::Log::Info("cloud save: no cloud copy yet; the local file is loaded");
        manager->StartRoutine(manager->LoadLocalSaveGame());
    } else if (LocalCopyPlayedLonger(opened_.playedTimeMs)) {
        eng::Log::Info(
            "cloud save: the local record was played for longer than the cloud copy "
            "(%lld ms); the local one is kept and sent with the next save",
            static_cast<long long>(opened_.playedTimeMs));
        manager->StartRoutine(manager->LoadLocalSaveGame());
    } else {
        // Reached only with a successful, non-empty read and no longer local play time; on equal
        // times the cloud copy is taken.
        manager->LoadCloudSaveData(data);
    }
}

// Compares in whole milliseconds, the unit of the cloud copy: a local 90.5 s is 90500 and beats a
// cloud value of 90000. No data folder, no file, a failed read or a refused stream all give false,
// so an unusable local record never holds back the cloud copy.
bool GooglePlayCloudSaves::LocalCopyPlayedLonger(std::int64_t cloudPlayedMs) const {
    const eng::DataDirectory* folder = eng::DataDirectory::current();
    if (!folder || !folder->Exists(SaveFileNames::kPlayer)) return false;
    const auto bytes = folder->Read(SaveFileNames::kPlayer, kMaxLocalRecordBytes);
    if (!bytes) return false;
    const auto local = NrbfReader::Read<PlayerStoredData>(*bytes);
    return local.record && std::llround(local.record->totalPlayTime * 1000.0) > cloudPlayedMs;
}
