#include "platform/storage/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace eng {
namespace {

// The directory that holds path: everything before its last '/'.
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool DurableFile::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    const std::string directory = DirectoryOf(path);

    // Opened first, so that a missing directory fails before anything is created.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        Log::Error("could not save %s: cannot open its directory: %s", path.c_str(),
                   std::strerror(errno));
        return false;
    }

    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        Log::Error("could not save %s: cannot create %s: %s", path.c_str(), temp.c_str(),
                   std::strerror(errno));
        ::close(dirFd);
        return false;
    }
    const char* step = "cannot write";
    bool ok = WriteAll(fd, bytes);
    if (ok && ::fsync(fd) != 0) {
        step = "cannot flush";
        ok = false;
    }
    int error = errno;
    if (::close(fd) != 0 && ok) {
        step = "cannot close";
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        step = "cannot rename";
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        ::close(dirFd);
        Log::Error("could not save %s: %s %s: %s; the old file is unchanged", path.c_str(), step,
                   temp.c_str(), std::strerror(error));
        return false;
    }

    if (::fsync(dirFd) != 0 && errno != EINVAL) {
        Log::Warning("saved %s, but flushing its directory failed: %s", path.c_str(),
                     std::strerror(errno));
    }
    ::close(dirFd);
    return true;
}

std::optional<std::vector<std::uint8_t>> DurableFile::Read(const std::string& path,
                                                           std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("could not read %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Error("could not read %s: not a regular file", path.c_str());
        ::close(fd);
        return std::nullopt;
    }

    std::vector<std::uint8_t> bytes;
    if (info.st_size > 0) bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes));
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) continue;
            Log::Error("could not read %s: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            Log::Error("could not read %s: larger than %zu bytes", path.c_str(), maxBytes);
            ::close(fd);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    ::close(fd);
    return bytes;
}

}  // namespace eng
