#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The per-application data directory: the place where the game keeps its files. File names are
// appended to the directory's path as they stand, so they begin with '/' ("/settings.save").
class DataDirectory {
  public:
    // A trailing '/' of path is dropped, so that appended names do not double it.
    explicit DataDirectory(std::string path);

    // The folder the game keeps its files in, chosen by the program before the scene is built
    // (the platform's per-user folder, or one given on the command line). Without one the game
    // reads and writes no files.
    static void SetCurrent(std::optional<DataDirectory> directory);
    static const DataDirectory* current();

    const std::string& path() const { return path_; }
    std::string PathOf(std::string_view fileName) const;

    // Whether the file exists as a regular file.
    bool Exists(std::string_view fileName) const;
    // The whole file (see DurableFile::Read).
    std::optional<std::vector<std::uint8_t>> Read(std::string_view fileName,
                                                  std::size_t maxBytes) const;
    // Creates or replaces the file durably (see DurableFile::Write).
    bool Write(std::string_view fileName, std::span<const std::uint8_t> bytes) const;

  private:
    static std::optional<DataDirectory>& Current();

    std::string path_;
};

}  // namespace eng
