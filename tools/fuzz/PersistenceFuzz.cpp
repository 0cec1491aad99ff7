// Feeds arbitrary bytes to both saved-record readers. Beyond not crashing, leaking or reading
// outside the input, a reader must give a reason for every refusal, and a record it accepts must
// write and read back to the same stream.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"

namespace {

template <class Record>
void Check(std::span<const std::uint8_t> bytes) {
    const auto first = NrbfReader::Read<Record>(bytes);
    if (!first.record) {
        if (first.error.empty() || !first.libraryName.empty()) std::abort();
        return;
    }
    if (!first.error.empty() || first.otherClass) std::abort();
    NrbfWriter writer;
    if (!writer.SetLibraryName(first.libraryName)) std::abort();
    const auto stream = writer.Write(*first.record);
    const auto second = NrbfReader::Read<Record>(stream);
    if (!second.record || second.libraryName != first.libraryName) std::abort();
    // Compared as streams, so that a NaN member compares by its bits.
    if (writer.Write(*second.record) != stream) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Check<PlayerStoredData>(bytes);
    Check<DeviceStoredSettings>(bytes);
    return 0;
}
