#pragma once

#include <cstdint>
#include <span>

#include "persistence/DeviceStoredSettings.h"
#include "persistence/NrbfReadResult.h"
#include "persistence/PlayerStoredData.h"

// Reads a saved record from a binary object stream, accepting exactly the records the writer
// produces: any library name and id, any object ids (colour arrays are found by id, after the
// class record), the record's members listed in any order but each once and with its own type.
// Reading stops at the end record; whatever follows it is ignored.
//
// The reader trusts nothing in the stream: no type is looked up by name, every length is checked
// against its limit and the bytes that remain, and nothing is allocated for the stream's
// contents beyond the library name and the error text.
class NrbfReader {
  public:
    // Defined for PlayerStoredData and DeviceStoredSettings.
    template <class Record>
    static NrbfReadResult<Record> Read(std::span<const std::uint8_t> bytes);
};

extern template NrbfReadResult<PlayerStoredData> NrbfReader::Read(std::span<const std::uint8_t>);
extern template NrbfReadResult<DeviceStoredSettings> NrbfReader::Read(
    std::span<const std::uint8_t>);
