/*
 * Writes go through WriteParts: it checks the target, opens its directory, fills and flushes a
 * temporary file, renames that over the target and flushes the directory, in this order. Until the
 * rename a failure costs only the temporary file; after it the write counts as done. Read collects
 * a regular file in chunks up to a limit. The swappable calls and the written hook are plain
 * static state without a lock, so set them while no other thread is using this class.
 */
#include "platform/storage/DurableFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"

namespace eng {
namespace {

// mkostemp overwrites the six X's in place, so they must stay last; RemoveLeftovers also counts on
// exactly six.
constexpr char kTemporarySuffix[] = ".tmp-XXXXXX";

int CreateUnique(char* pattern, int flags) {
    return ::mkostemp(pattern, flags);
}

int Sync(int fd) {
    return ::fsync(fd);
}

int OpenForReading(const char* path, int flags) {
    return ::open(path, flags);
}

// The directory that holds path, everything before its last '/', into out (PATH_MAX bytes).
void DirectoryOf(const std::string& path, char* out) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        std::strcpy(out, ".");
    } else if (slash == 0) {
        std::strcpy(out, "/");
    } else {
        std::memcpy(out, path.data(), slash);
        out[slash] = '\0';
    }
}

// write may take fewer bytes than asked: if it takes 4096 of 10000, the loop goes on with the
// remaining 5904.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            // A write of zero bytes sets no errno, so one is chosen here for the caller's message;
            // giving up also keeps the loop from spinning.
            errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

DurableFile::SystemCalls DurableFile::calls{&CreateUnique, &Sync, &OpenForReading};
DurableFile::WrittenHook DurableFile::written_ = nullptr;

void DurableFile::SetWrittenHook(WrittenHook hook) {
    written_ = hook;
}

void DurableFile::RestoreSystemCalls() {
    calls = {&CreateUnique, &Sync, &OpenForReading};
}

bool DurableFile::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteParts(path, {&bytes, 1});
}

bool DurableFile::WriteParts(const std::string& path,
                             std::span<const std::span<const std::uint8_t>> parts) {
    if (path.empty() || path.back() == '/') {
        Log::Error("could not save \"%s\": no file name", path.c_str());
        return false;
    }
    // sizeof counts the suffix's zero byte, 12 in all, so path, suffix and terminator fit into
    // temp; with a PATH_MAX of 4096 the longest path accepted is 4084.
    if (path.size() + sizeof kTemporarySuffix > PATH_MAX) {
        Log::Error("could not save %s: the path is too long", path.c_str());
        return false;
    }
    // Something other than a file in the target's place (a directory, a FIFO, a device) is
    // left alone rather than replaced.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        Log::Error("could not save %s: it is not a regular file; the old file is unchanged",
                   path.c_str());
        return false;
    }

    char directory[PATH_MAX];
    DirectoryOf(path, directory);
    // Opened first, so that a missing directory fails before anything is created.
    const int dirFd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        Log::Error("could not save %s: cannot open its directory: %s", path.c_str(),
                   std::strerror(errno));
        return false;
    }

    char temp[PATH_MAX];
    std::memcpy(temp, path.data(), path.size());
    std::memcpy(temp + path.size(), kTemporarySuffix, sizeof kTemporarySuffix);
    // mkostemp puts the name it chose into temp, which the rename and unlink below rely on. The
    // file sits beside the target because rename cannot cross file systems.
    const int fd = calls.createUnique(temp, O_CLOEXEC);
    if (fd < 0) {
        Log::Error(
            "could not save %s: cannot create a temporary file beside it: %s; the old "
            "file is unchanged",
            path.c_str(), std::strerror(errno));
        ::close(dirFd);
        return false;
    }
    const char* step = "cannot write";
    bool ok = true;
    // After a failed part the rest are skipped, which also keeps that failure's errno.
    for (const std::span<const std::uint8_t> part : parts) ok = ok && WriteAll(fd, part);
    // The data must reach the disk before the rename; otherwise a power loss could leave the
    // target's name on incomplete contents.
    if (ok && calls.sync(fd) != 0) {
        step = "cannot flush";
        ok = false;
    }
    // close and unlink may change errno, so the first failure's value is saved; it means nothing
    // while ok is true.
    int error = errno;
    // close can report a late write error, so its result is checked before the rename.
    if (::close(fd) != 0 && ok) {
        step = "cannot close";
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp, path.c_str()) != 0) {
        step = "cannot rename";
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp);  // this write's own file, created above
        ::close(dirFd);
        Log::Error("could not save %s: %s %s: %s; the old file is unchanged", path.c_str(), step,
                   temp, std::strerror(error));
        return false;
    }

    // EINVAL means that the file system cannot flush a directory, which is not worth a warning.
    if (calls.sync(dirFd) != 0 && errno != EINVAL) {
        Log::Warning("saved %s, but flushing its directory failed: %s", path.c_str(),
                     std::strerror(errno));
    }
    ::close(dirFd);
    if (written_) written_();
    return true;
}

int DurableFile::RemoveLeftovers(const std::string& path, int minAgeSeconds) {
    const auto slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    // "<name>.tmp-" and the six characters mkostemp puts in place of the X's.
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) +
                               std::string(kTemporarySuffix, sizeof kTemporarySuffix - 1 - 6);
    DIR* folder = ::opendir(directory.c_str());
    if (!folder) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        // For "/data/a.save" the prefix is "a.save.tmp-", 11 characters, so only names of 17
        // characters that begin with it match.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string file = directory + name;
        struct stat info {};
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // With minAgeSeconds 60, a file changed 59 seconds ago stays and one changed 60 seconds
        // ago goes.
        if (now - info.st_mtime < minAgeSeconds) continue;
        if (::unlink(file.c_str()) == 0) {
            Log::Info("removed %s, left by a save that was cut short", file.c_str());
            ++removed;
        }
    }
    ::closedir(folder);
    return removed;
}

std::optional<std::vector<std::uint8_t>> DurableFile::Read(const std::string& path,
                                                           std::size_t maxBytes,
                                                           std::string* whyNot) {
    const auto fail = [&](const char* reason) -> std::optional<std::vector<std::uint8_t>> {
        if (whyNot)
            *whyNot = reason;
        else
            Log::Error("could not read %s: %s", path.c_str(), reason);
        return std::nullopt;
    };
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
    const int fd = calls.openForReading(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    // fstat asks about the file already opened, so what is checked is also what is read, even if
    // the path changes meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }

    std::vector<std::uint8_t> bytes;
    if (info.st_size > 0) bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes));
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return fail(std::strerror(error));
        }
        if (count == 0) break;
        // Counts the bytes really read, as the file may grow after fstat. A file of exactly
        // maxBytes is accepted.
        if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            ::close(fd);
            char reason[64];
            std::snprintf(reason, sizeof reason, "larger than %zu bytes", maxBytes);
            return fail(reason);
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    ::close(fd);
    return bytes;
}

}  // namespace eng
