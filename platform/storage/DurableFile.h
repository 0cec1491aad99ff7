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
    // The system calls behind a write that can fail without anything being wrong with the
    // arguments. Tests swap them to make a step fail the way a read-only folder or a failing
    // drive would; RestoreSystemCalls puts the real ones back.
    struct SystemCalls {
        // Creates and opens a new file from a pattern ending in "XXXXXX" (mkostemp).
        int (*createUnique)(char* pattern, int flags);
        // Flushes a file or a directory to the disk (fsync).
        int (*sync)(int fd);
        // Opens a file to read it (open).
        int (*openForReading)(const char* path, int flags);
    };
    static SystemCalls calls;
    static void RestoreSystemCalls();

    // Called after every write that has put its new contents in place (not after one that
    // failed), on the writing thread, before Write returns. A platform whose files live in
    // memory sets one at start to copy them to lasting storage (the browser build: the page's
    // IndexedDB). None by default; nullptr removes it.
    using WrittenHook = void (*)();
    static void SetWrittenHook(WrittenHook hook);

    // Replaces the file at path with bytes so that it holds either its old or its new contents,
    // never a mixture: the bytes go to a new temporary file beside it ("<path>.tmp-" and six
    // random characters), are flushed to disk, the temporary file is renamed over the target
    // and the directory is flushed so the rename lasts. Two writers never share a temporary
    // file, and a write removes nothing but its own temporary file.
    // On failure (missing or unwritable directory, a target that is not a regular file, full
    // disk, ...) one error line is logged, the old file is left as it was and false is returned.
    // Once the rename has happened the new contents are in place, the written hook is called
    // and true is returned; a failed flush of the directory after it is logged as a warning.
    // Allocates nothing.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes);
    // The same, for contents held in pieces: the file holds them one after another (so a big
    // buffer and a few bytes after it need not be copied together first).
    static bool WriteParts(const std::string& path,
                           std::span<const std::span<const std::uint8_t>> parts);

    // Removes the temporary files that writes of path cut short by a crash left beside it, those
    // last changed at least minAgeSeconds ago (a younger one may belong to a write under way in
    // another process). Returns how many went; each is logged.
    static int RemoveLeftovers(const std::string& path, int minAgeSeconds);

    // The whole file, or nothing when it cannot be opened or read, is not a regular file (a FIFO
    // or a device is refused without waiting on it) or is larger than maxBytes. Why it failed is
    // put into whyNot when given, and logged as an error otherwise.
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& path,
                                                         std::size_t maxBytes,
                                                         std::string* whyNot = nullptr);

  private:
    static WrittenHook written_;
};

}  // namespace eng
