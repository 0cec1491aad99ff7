#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

#include "persistence/ColourValues.h"
#include "persistence/RecordMember.h"

// The numbers of the binary object-stream format that the saved records use, and the limits
// our reader puts on a stream. Only the records and types the saved records need are named.
enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    MemberReference = 9,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Int32 = 8,
    Single = 11,
};

struct NrbfLimits {
    static constexpr std::int32_t kMajorVersion = 1;
    static constexpr std::int32_t kMinorVersion = 0;
    // The longest library name a stream may carry, and the longest class or member name.
    static constexpr std::size_t kMaxLibraryNameBytes = 1024;
    static constexpr std::size_t kMaxNameBytes = 256;
    // Distinct library records a stream may declare.
    static constexpr std::size_t kMaxLibraries = 4;
    // Elements of a saved colour array.
    static constexpr std::int32_t kColourLength = 4;
};

// How a record member is stored: a primitive, or an array of primitives behind a reference.
template <class Record>
constexpr NrbfBinaryType NrbfBinaryTypeOf(const RecordMember<Record>& member) {
    return std::holds_alternative<ColourValues Record::*>(member.field)
               ? NrbfBinaryType::PrimitiveArray
               : NrbfBinaryType::Primitive;
}

// The primitive type of a member, or of its array's elements.
template <class Record>
constexpr NrbfPrimitiveType NrbfPrimitiveTypeOf(const RecordMember<Record>& member) {
    if (std::holds_alternative<bool Record::*>(member.field)) return NrbfPrimitiveType::Boolean;
    if (std::holds_alternative<std::int32_t Record::*>(member.field))
        return NrbfPrimitiveType::Int32;
    return NrbfPrimitiveType::Single;
}

// Whether any member of the record is stored as an array.
template <class Record>
constexpr bool NrbfHasArrays() {
    for (const auto& member : Record::kMembers)
        if (NrbfBinaryTypeOf(member) == NrbfBinaryType::PrimitiveArray) return true;
    return false;
}
