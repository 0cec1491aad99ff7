/*
 * Loads and saves one record as a main file with a backup copy beside it, using NrbfReader and
 * NrbfWriter to convert between bytes and records. Load tries the main file first, moves it aside
 * when it cannot be read, then turns to the backup. The outcome of that move stays in blocked_,
 * which Save checks before writing. Load therefore has to run before the first Save, because
 * blocked_ starts false and only Load can discover an unreadable file.
 */
#include "persistence/SavedRecordFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "persistence/NrbfReader.h"
#include "persistence/SaveFileNames.h"
#include "platform/core/Log.h"
#include "platform/storage/DurableFile.h"

namespace {

// The name of path without its folders, for log lines.
const char* BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    // The result points into path's own buffer, so path must outlive it unchanged. For
    // "/data/a.save" the last slash is at 5 and the name starts at 6; without a slash the whole
    // path is returned.
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

// A temporary file this old is no write under way, only what a crash left.
constexpr int kLeftoverAgeSeconds = 60;

bool Present(const std::string& path) {
    struct stat info {};
    // lstat does not follow symbolic links, so a dangling link still counts as present. Any lstat
    // failure counts as absent.
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

SavedRecordFile::SavedRecordFile(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    backup_ = path_ + std::string(kBackupSuffix);
    unreadable_ = path_ + std::string(kUnreadableSuffix);
}

template <class Record>
std::optional<Record> SavedRecordFile::ReadRecord(const std::string& path,
                                                  std::string& whyNot) const {
    const auto bytes = eng::DurableFile::Read(path, SaveFileNames::kMaxFileBytes, &whyNot);
    if (!bytes) return std::nullopt;
    auto result = NrbfReader::Read<Record>(*bytes);
    if (!result.record) whyNot = std::move(result.error);
    return result.record;
}

bool SavedRecordFile::MoveAside(std::string& whyNot) {
    // rename replaces an earlier unreadable copy, which is why only the latest one is kept.
    if (::rename(path_.c_str(), unreadable_.c_str()) == 0) return true;
    whyNot = std::strerror(errno);
    return false;
}

template <class Record>
SavedRecordFile::Loaded<Record> SavedRecordFile::Load() {
    using From = typename Loaded<Record>::From;
    Loaded<Record> loaded;
    if (!enabled()) return loaded;
    eng::DurableFile::RemoveLeftovers(path_, kLeftoverAgeSeconds);
    eng::DurableFile::RemoveLeftovers(backup_, kLeftoverAgeSeconds);

    std::string fileProblem;
    if (Present(path_)) {
        loaded.fileFound = true;
        loaded.record = ReadRecord<Record>(path_, fileProblem);
        if (loaded.record) {
            loaded.from = From::File;
            // A good read also lifts a block left by an earlier Load.
            blocked_ = false;
            return loaded;
        }
    }

    // What happens to the file that could not be read.
    char fate[512] = "";
    if (loaded.fileFound) {
        std::string moveProblem;
        // Even when the move fails, the backup is still read below: the game gets its record, but
        // Save refuses to write while the file stays there.
        blocked_ = !MoveAside(moveProblem);
        if (blocked_)
            std::snprintf(fate, sizeof fate,
                          "it cannot be moved aside (%s), so the game will not save over it",
                          moveProblem.c_str());
        else
            std::snprintf(fate, sizeof fate, "it is kept as %s", BaseName(unreadable_));
    }

    std::string backupProblem;
    const bool backupFound = Present(backup_);
    if (backupFound) loaded.record = ReadRecord<Record>(backup_, backupProblem);
    if (loaded.record) loaded.from = From::Backup;

    const char* backupName = BaseName(backup_);
    // With neither file present no branch runs and nothing is logged, as on a first run. A record
    // restored for a missing file leaves fileFound false, so callers must look at from to tell the
    // two apart.
    if (loaded.fileFound) {
        if (loaded.record)
            eng::Log::Error("save: %s cannot be read (%s); %s; the record is restored from %s",
                            path_.c_str(), fileProblem.c_str(), fate, backupName);
        else if (backupFound)
            eng::Log::Error(
                "save: %s cannot be read (%s); %s; its backup cannot be read either (%s); the "
                "game starts from the values it holds",
                path_.c_str(), fileProblem.c_str(), fate, backupProblem.c_str());
        else
            eng::Log::Error(
                "save: %s cannot be read (%s); %s; there is no backup; the game starts from the "
                "values it holds",
                path_.c_str(), fileProblem.c_str(), fate);
    } else if (loaded.record) {
        eng::Log::Warning("save: %s is missing; the record is restored from %s", path_.c_str(),
                          backupName);
    } else if (backupFound) {
        // The next save would write over it: it goes aside like an unreadable file.
        const bool moved = ::rename(backup_.c_str(), unreadable_.c_str()) == 0;
        eng::Log::Error("save: %s is missing and its backup cannot be read (%s); %s", path_.c_str(),
                        backupProblem.c_str(),
                        moved ? "it is kept as the unreadable copy" : "it stays as it is");
    }
    return loaded;
}

template <class Record>
bool SavedRecordFile::Save(const Record& record) {
    if (!enabled()) return false;
    if (blocked_) {
        // Moved aside since it was loaded (by the player): the place is free again.
        if (Present(path_)) {
            eng::Log::Error("save: not saved: %s could not be read and is kept as it is",
                            path_.c_str());
            return false;
        }
        blocked_ = false;
    }
    writer_.WriteTo(record, bytes_);
    // The main file goes first: if its write fails, the backup still holds the previous good
    // record. Once it succeeds the save counts as made, whatever the backup write returns.
    if (!eng::DurableFile::Write(path_, bytes_)) return false;
    eng::DurableFile::Write(backup_, bytes_);
    return true;
}

// The template bodies live in this source file, so each record type needs its Load and Save
// instantiated here; otherwise callers elsewhere fail to link.
template SavedRecordFile::Loaded<PlayerStoredData> SavedRecordFile::Load();
template SavedRecordFile::Loaded<DeviceStoredSettings> SavedRecordFile::Load();
template bool SavedRecordFile::Save(const PlayerStoredData&);
template bool SavedRecordFile::Save(const DeviceStoredSettings&);
