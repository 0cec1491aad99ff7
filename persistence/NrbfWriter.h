#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/DeviceStoredSettings.h"
#include "persistence/PlayerStoredData.h"

// Writes a saved record as one binary object stream: header, library, the class with its members
// and types, the values, one array record per colour, end. Object ids are fixed: the record is 1,
// the library 2 and the colour arrays 3, 4, ... in member order.
class NrbfWriter {
  public:
    static constexpr std::string_view kDefaultLibraryName = "Containment";

    // The name written into the library record. A name longer than a reader accepts is refused
    // (false) and the previous name stays.
    bool SetLibraryName(std::string_view name);
    const std::string& libraryName() const { return libraryName_; }

    // Defined for PlayerStoredData and DeviceStoredSettings.
    template <class Record>
    std::vector<std::uint8_t> Write(const Record& record) const;
    // The same stream into out, replacing what it held; once out has grown to a stream's size,
    // writing allocates nothing.
    template <class Record>
    void WriteTo(const Record& record, std::vector<std::uint8_t>& out) const;

  private:
    static void PutByte(std::vector<std::uint8_t>& out, std::uint8_t value);
    static void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value);
    static void PutFloat(std::vector<std::uint8_t>& out, float value);
    static void PutText(std::vector<std::uint8_t>& out, std::string_view text);

    std::string libraryName_{kDefaultLibraryName};
};

extern template std::vector<std::uint8_t> NrbfWriter::Write(const PlayerStoredData&) const;
extern template std::vector<std::uint8_t> NrbfWriter::Write(const DeviceStoredSettings&) const;
extern template void NrbfWriter::WriteTo(const PlayerStoredData&, std::vector<std::uint8_t>&) const;
extern template void NrbfWriter::WriteTo(const DeviceStoredSettings&,
                                         std::vector<std::uint8_t>&) const;
