#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Reads little-endian values from a byte buffer. Every read checks the bytes that remain before
// it touches them; the first failure is kept as the error and every later read fails too.
class NrbfCursor {
  public:
    explicit NrbfCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ReadByte(std::uint8_t& value);
    bool ReadInt32(std::int32_t& value);
    bool ReadFloat(float& value);
    // A length-prefixed text (7-bit variable-length byte count, then the bytes) as a view into
    // the buffer. A count above maxBytes is refused before anything else.
    bool ReadText(std::string_view& text, std::size_t maxBytes);

    // Keeps the reason (with the offset reached) unless a reason is already kept; returns false.
    bool Fail(std::string_view reason);

    std::size_t offset() const { return offset_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    bool Take(std::size_t count, const std::uint8_t*& data);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    std::string error_;
};
