#pragma once

#include <cstddef>
#include <optional>
#include <string>

// What reading a saved record gives: the whole record, or the reason the stream was refused.
template <class Record>
struct NrbfReadResult {
    // Set only when the whole stream was read; a refused stream never yields a partial record.
    std::optional<Record> record;
    // The library that the class record names.
    std::string libraryName;
    // Why the stream was refused, with the byte offset reached; empty on success.
    std::string error;
    // The stream was refused because it holds a record of another class.
    bool otherClass = false;
    // Bytes up to and including the end record, when the whole stream was read.
    std::size_t streamLength = 0;
};
