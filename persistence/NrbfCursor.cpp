/*
 * Walks one offset through a borrowed byte buffer, with Take as the single place that checks the
 * bounds and moves forward. The typed reads build on it and pass its false upwards, so callers can
 * chain reads and look at the error once. The buffer has to outlive the cursor and any text view
 * taken from it.
 */
#include "persistence/NrbfCursor.h"

#include <bit>

bool NrbfCursor::Take(std::size_t count, const std::uint8_t*& data) {
    if (failed()) return false;
    // Written as a subtraction because offset_ + count could wrap for a huge count; offset_ never
    // passes the size, so the difference cannot.
    if (count > bytes_.size() - offset_) return Fail("the stream ends before its end record");
    data = bytes_.data() + offset_;
    offset_ += count;
    return true;
}

bool NrbfCursor::ReadByte(std::uint8_t& value) {
    const std::uint8_t* data = nullptr;
    if (!Take(1, data)) return false;
    value = data[0];
    return true;
}

bool NrbfCursor::ReadInt32(std::int32_t& value) {
    const std::uint8_t* data = nullptr;
    if (!Take(4, data)) return false;
    // Shifting makes the result independent of the machine's byte order: the bytes 2C 01 00 00
    // give 300.
    const std::uint32_t bits = std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 |
                               std::uint32_t{data[2]} << 16 | std::uint32_t{data[3]} << 24;
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool NrbfCursor::ReadFloat(float& value) {
    std::int32_t bits = 0;
    if (!ReadInt32(bits)) return false;
    value = std::bit_cast<float>(bits);
    return true;
}

bool NrbfCursor::ReadText(std::string_view& text, std::size_t maxBytes) {
    // At most five bytes of seven bits; the fifth may only carry the top three bits of 31.
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t part = 0;
        if (!ReadByte(part)) return false;
        // Values above 0x07 include any with the continuation bit, so this test also ends the loop
        // at the fifth byte.
        if (i == 4 && part > 0x07) return Fail("a text length does not fit in 31 bits");
        // The lowest seven bits come first: AC 02 gives 44 + (2 << 7) = 300.
        length |= std::uint32_t{part & 0x7Fu} << (7 * i);
        if ((part & 0x80) == 0) break;
    }
    if (length > maxBytes) return Fail("a text is longer than any name in a saved record");
    const std::uint8_t* data = nullptr;
    if (!Take(length, data)) return false;
    text = std::string_view(reinterpret_cast<const char*>(data), length);
    return true;
}

bool NrbfCursor::Fail(std::string_view reason) {
    if (!failed()) {
        error_ = reason;
        error_ += " (at byte ";
        error_ += std::to_string(offset_);
        error_ += ")";
    }
    return false;
}
