#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/NrbfWriter.h"

// One saved record's file in the data folder, with the last good copy kept beside it
// ("<file>.backup"). A file that exists but cannot be read is never written over: it is moved
// aside to "<file>.unreadable" (one kept, the latest) and the record comes from the backup.
class SavedRecordFile {
  public:
    static constexpr std::string_view kBackupSuffix = ".backup";
    static constexpr std::string_view kUnreadableSuffix = ".unreadable";

    template <class Record>
    struct Loaded {
        enum class From { Nothing, File, Backup };
        // Where the record came from; Nothing when neither file gave one.
        From from = From::Nothing;
        // The file existed (readable or not): this is not a first run.
        bool fileFound = false;
        std::optional<Record> record;
    };

    // path: the file's whole path. An empty path reads and writes nothing.
    explicit SavedRecordFile(std::string path);

    bool enabled() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // Reads the record from the file, or from the backup when the file is missing or cannot be
    // read. Anything amiss is logged in one line that says what was done about it. Temporary
    // files that crashed saves left beside them go first.
    template <class Record>
    Loaded<Record> Load();

    // Writes the record to the file, then the same bytes to the backup. False, with the failure
    // logged, when the file could not be written (the old file is then unchanged), or when an
    // unreadable file could not be moved aside and would be overwritten. Allocates nothing once
    // the first record has been written.
    template <class Record>
    bool Save(const Record& record);

  private:
    template <class Record>
    std::optional<Record> ReadRecord(const std::string& path, std::string& whyNot) const;
    // Moves the unreadable file aside; false when it stays where it is.
    bool MoveAside(std::string& whyNot);

    std::string path_;
    std::string backup_;
    std::string unreadable_;
    NrbfWriter writer_;
    std::vector<std::uint8_t> bytes_;
    // An unreadable file is still in the file's place: nothing may be written there.
    bool blocked_ = false;
};
