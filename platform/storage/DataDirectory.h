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
    std::string path_;
};

}  // namespace eng
