/*
 * Maps file names to paths under one folder and passes reads and writes on to DurableFile. One
 * process-wide optional holds the directory in use; SetCurrent replaces it and current() hands out
 * a pointer into it.
 */
#include "platform/storage/DataDirectory.h"

#include <sys/stat.h>

#include <utility>

#include "platform/storage/DurableFile.h"

namespace eng {

DataDirectory::DataDirectory(std::string path) : path_(std::move(path)) {
    // "/" becomes empty, so "/settings.save" still gives "/settings.save".
    if (!path_.empty() && path_.back() == '/') path_.pop_back();
}

std::optional<DataDirectory>& DataDirectory::Current() {
    static std::optional<DataDirectory> current;
    return current;
}

void DataDirectory::SetCurrent(std::optional<DataDirectory> directory) {
    Current() = std::move(directory);
}

const DataDirectory* DataDirectory::current() {
    const auto& current = Current();
    // The pointer refers to the shared optional's value, so do not keep it across a SetCurrent.
    return current ? &*current : nullptr;
}

std::string DataDirectory::PathOf(std::string_view fileName) const {
    std::string full = path_;
    full += fileName;
    return full;
}

bool DataDirectory::Exists(std::string_view fileName) const {
    struct stat info {};
    return ::stat(PathOf(fileName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> DataDirectory::Read(std::string_view fileName,
                                                             std::size_t maxBytes) const {
    return DurableFile::Read(PathOf(fileName), maxBytes);
}

bool DataDirectory::Write(std::string_view fileName, std::span<const std::uint8_t> bytes) const {
    return DurableFile::Write(PathOf(fileName), bytes);
}

}  // namespace eng
