#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Whole-file reads, and whole-file writes that survive a crash or a power loss at any moment.
class DurableFile {
  public:
    // Replaces the file at path with bytes so that it holds either its old or its new contents,
    // never a mixture: the bytes go to "<path>.tmp" beside it, are flushed to disk, the temporary
    // file is renamed over the target and the directory is flushed so the rename lasts.
    // On failure (missing or unwritable directory, full disk, ...) an error is logged, the
    // temporary file is removed, the old file is left as it was and false is returned. Once the
    // rename has happened the new contents are in place and true is returned; a failed flush of
    // the directory after it is logged as a warning.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes);

    // The whole file, or nothing (with an error logged) when it cannot be opened or read, is not
    // a regular file or is larger than maxBytes.
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& path,
                                                         std::size_t maxBytes);
};

}  // namespace eng
