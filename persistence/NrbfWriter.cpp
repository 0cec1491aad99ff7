/*
 * Turns a saved record into a binary object stream, with the record's member table deciding what
 * is written and in which order. Write wraps WriteTo, which lays down the parts of the stream in a
 * fixed sequence through the Put helpers, and these only append to the output vector. Colours are
 * written in two steps: the class record holds references, and the arrays follow later under the
 * same ids.
 */
#include "persistence/NrbfWriter.h"

#include <bit>
#include <type_traits>

#include "persistence/NrbfFormat.h"

namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstArrayId = 3;

}  // namespace

bool NrbfWriter::SetLibraryName(std::string_view name) {
    // The limit counts bytes, not characters, and a name of exactly the limit is accepted.
    if (name.size() > NrbfLimits::kMaxLibraryNameBytes) return false;
    libraryName_ = name;
    return true;
}

template <class Record>
std::vector<std::uint8_t> NrbfWriter::Write(const Record& record) const {
    std::vector<std::uint8_t> out;
    WriteTo(record, out);
    return out;
}

template <class Record>
void NrbfWriter::WriteTo(const Record& record, std::vector<std::uint8_t>& out) const {
    const auto& members = Record::kMembers;
    out.clear();
    out.reserve(1024);

    PutByte(out, static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader));
    PutInt32(out, kRootId);
    PutInt32(out, kHeaderId);
    PutInt32(out, NrbfLimits::kMajorVersion);
    PutInt32(out, NrbfLimits::kMinorVersion);

    PutByte(out, static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary));
    PutInt32(out, kLibraryId);
    PutText(out, libraryName_);

    PutByte(out, static_cast<std::uint8_t>(NrbfRecordType::ClassWithMembersAndTypes));
    PutInt32(out, kRootId);
    PutText(out, Record::kClassName);
    PutInt32(out, static_cast<std::int32_t>(members.size()));
    // Names, types and values go out in separate passes over the same table, so position n of each
    // pass belongs to the same member.
    for (const auto& member : members) PutText(out, member.name);
    for (const auto& member : members)
        PutByte(out, static_cast<std::uint8_t>(NrbfBinaryTypeOf(member)));
    for (const auto& member : members)
        PutByte(out, static_cast<std::uint8_t>(NrbfPrimitiveTypeOf(member)));
    PutInt32(out, kLibraryId);

    // Ids are handed out as colour members are met, so for PlayerStoredData hair gets 3 and skin
    // 4. The array pass below restarts from the same id and must count in the same way, or a
    // reference would name the wrong array.
    std::int32_t arrayId = kFirstArrayId;
    for (const auto& member : members) {
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, bool Record::*>) {
                    PutByte(out, record.*field ? 1 : 0);
                } else if constexpr (std::is_same_v<Field, ColourValues Record::*>) {
                    PutByte(out, static_cast<std::uint8_t>(NrbfRecordType::MemberReference));
                    PutInt32(out, arrayId++);
                } else if constexpr (std::is_same_v<Field, float Record::*>) {
                    PutFloat(out, record.*field);
                } else {
                    PutInt32(out, record.*field);
                }
            },
            member.field);
    }

    if constexpr (NrbfHasArrays<Record>()) {
        arrayId = kFirstArrayId;
        for (const auto& member : members) {
            const auto* colour = std::get_if<ColourValues Record::*>(&member.field);
            if (!colour) continue;
            PutByte(out, static_cast<std::uint8_t>(NrbfRecordType::ArraySinglePrimitive));
            PutInt32(out, arrayId++);
            PutInt32(out, NrbfLimits::kColourLength);
            PutByte(out, static_cast<std::uint8_t>(NrbfPrimitiveType::Single));
            // The first star reads the member pointer out of the variant, the second applies it to
            // the record.
            for (float element : record.**colour) PutFloat(out, element);
        }
    }

    PutByte(out, static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));
}

// The template bodies live in this file, so another record type needs its own pair of
// instantiations here and matching extern declarations in the header.
template std::vector<std::uint8_t> NrbfWriter::Write(const PlayerStoredData&) const;
template std::vector<std::uint8_t> NrbfWriter::Write(const DeviceStoredSettings&) const;
template void NrbfWriter::WriteTo(const PlayerStoredData&, std::vector<std::uint8_t>&) const;
template void NrbfWriter::WriteTo(const DeviceStoredSettings&, std::vector<std::uint8_t>&) const;

void NrbfWriter::PutByte(std::vector<std::uint8_t>& out, std::uint8_t value) {
    out.push_back(value);
}

void NrbfWriter::PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first: 1024 goes out as 00 04 00 00. Shifting the unsigned copy lets -1 go out
    // as FF FF FF FF.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void NrbfWriter::PutFloat(std::vector<std::uint8_t>& out, float value) {
    PutInt32(out, std::bit_cast<std::int32_t>(value));
}

// A length-prefixed text: the byte count as a 7-bit variable-length integer, low bits first,
// then the bytes.
void NrbfWriter::PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // The high bit says that another byte follows. A length of 300 gives AC and then 02; an empty
    // text is the single byte 0.
    while (length >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
}
