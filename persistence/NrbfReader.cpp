/*
 * Parses a stream of typed records into one saved record and refuses what does not match that
 * record's kMembers table. ReadStream checks the header, then hands each record to ReadLibrary,
 * ReadClass or ReadArray until the end record, where ReadEnd checks that nothing is missing.
 * StreamState carries what later records need from earlier ones: a library comes before the class
 * that names it, and the class before the arrays it references. A failing step leaves its reason
 * in the cursor and returns false, and Read hands out the record only after full success.
 */
#include "persistence/NrbfReader.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "persistence/NrbfCursor.h"
#include "persistence/NrbfFormat.h"

namespace {

// What the stream has told so far. The text views point into the input bytes, so the state must
// not outlive them.
template <class Record>
struct StreamState {
    static constexpr std::size_t kMembers = Record::kMemberCount;

    // Taken from the header; the class record has to carry the same id.
    std::int32_t rootId = 0;
    std::array<std::int32_t, NrbfLimits::kMaxLibraries> libraryIds{};
    std::array<std::string_view, NrbfLimits::kMaxLibraries> libraryNames{};
    // Only the first libraryCount entries of the two arrays above are filled, and they belong
    // together by index.
    std::size_t libraryCount = 0;

    bool classRead = false;
    bool otherClass = false;
    std::string_view libraryName;
    // For each colour member: the id of the array it references, and whether it has been read.
    std::array<std::int32_t, kMembers> arrayIds{};
    // Both arrays are indexed by the member's place in kMembers, not by its place in the stream.
    std::array<bool, kMembers> arrayRead{};
};

template <class Record>
bool IsColour(const RecordMember<Record>& member) {
    return std::holds_alternative<ColourValues Record::*>(member.field);
}

std::string Named(std::string_view name, std::string_view text) {
    std::string message(name);
    message += text;
    return message;
}

template <class Record>
bool ReadLibrary(NrbfCursor& in, StreamState<Record>& state) {
    std::int32_t id = 0;
    std::string_view name;
    if (!in.ReadInt32(id) || !in.ReadText(name, NrbfLimits::kMaxLibraryNameBytes)) return false;
    for (std::size_t i = 0; i < state.libraryCount; ++i)
        if (state.libraryIds[i] == id) return in.Fail("a library id is declared twice");
    // Tested before the write below, so the index stays inside the fixed arrays: four libraries
    // fit and a fifth is refused.
    if (state.libraryCount == NrbfLimits::kMaxLibraries)
        return in.Fail("the stream declares too many libraries");
    state.libraryIds[state.libraryCount] = id;
    state.libraryNames[state.libraryCount] = name;
    ++state.libraryCount;
    return true;
}

template <class Record>
bool ReadValue(NrbfCursor& in, const RecordMember<Record>& member, std::size_t index,
               Record& record, StreamState<Record>& state) {
    // The field is a variant of member pointers, and the visit picks the matching branch by its
    // type. Types not named in a branch are read as a 32-bit integer.
    return std::visit(
        [&](auto field) {
            using Field = decltype(field);
            if constexpr (std::is_same_v<Field, bool Record::*>) {
                std::uint8_t flag = 0;
                if (!in.ReadByte(flag)) return false;
                // Only 0 and 1 are accepted; another byte is refused instead of being taken for
                // true.
                if (flag > 1) return in.Fail(Named(member.name, " holds a flag other than 0 or 1"));
                record.*field = flag == 1;
                return true;
            } else if constexpr (std::is_same_v<Field, ColourValues Record::*>) {
                std::uint8_t type = 0;
                if (!in.ReadByte(type)) return false;
                if (type != static_cast<std::uint8_t>(NrbfRecordType::MemberReference))
                    return in.Fail(Named(member.name, " is not a reference to its array"));
                // Only the array's id stands here. The floats follow in a later array record,
                // which ReadArray matches to the member by this id.
                return in.ReadInt32(state.arrayIds[index]);
            } else if constexpr (std::is_same_v<Field, float Record::*>) {
                return in.ReadFloat(record.*field);
            } else {
                return in.ReadInt32(record.*field);
            }
        },
        member.field);
}

template <class Record>
bool ReadClass(NrbfCursor& in, StreamState<Record>& state, Record& record) {
    constexpr std::size_t kCount = StreamState<Record>::kMembers;
    const auto& members = Record::kMembers;
    // A second class record would overwrite values already read and the array ids already noted.
    if (state.classRead) return in.Fail("the stream holds a second class record");

    std::int32_t objectId = 0;
    std::string_view className;
    if (!in.ReadInt32(objectId) || !in.ReadText(className, NrbfLimits::kMaxNameBytes)) return false;
    if (objectId != state.rootId)
        return in.Fail("the class record is not the stream's root object");
    if (className != Record::kClassName) {
        // Lets the caller tell a record of another class from a damaged stream, which a plain
        // error text would not.
        state.otherClass = true;
        return in.Fail(Named("the stream holds another class than ", Record::kClassName));
    }

    std::int32_t count = 0;
    if (!in.ReadInt32(count)) return false;
    // An exact count, together with the checks below for unknown and repeated names, means that
    // each member is listed exactly once.
    if (count != static_cast<std::int32_t>(kCount))
        return in.Fail("the class record lists " + std::to_string(count) + " members, not " +
                       std::to_string(kCount));

    // The stream may list the members in any order; order[i] is the member listed i-th.
    std::array<std::size_t, kCount> order{};
    // For the device settings, a stream listing soundOn, gfxQualitySetting, musicOn gives order =
    // {1, 2, 0}.
    std::array<bool, kCount> listed{};
    for (std::size_t i = 0; i < kCount; ++i) {
        std::string_view name;
        if (!in.ReadText(name, NrbfLimits::kMaxNameBytes)) return false;
        std::size_t index = 0;
        while (index < kCount && members[index].name != name) ++index;
        if (index == kCount) return in.Fail("the class record lists an unknown member");
        if (listed[index]) return in.Fail(Named(members[index].name, " is listed twice"));
        listed[index] = true;
        order[i] = index;
    }
    // The kinds come as one run of bytes in the stream's own order, so each is compared through
    // order[i].
    for (std::size_t i = 0; i < kCount; ++i) {
        const auto& member = members[order[i]];
        std::uint8_t kind = 0;
        if (!in.ReadByte(kind)) return false;
        if (kind != static_cast<std::uint8_t>(NrbfBinaryTypeOf(member)))
            return in.Fail(Named(member.name, " is stored as another kind of member"));
    }
    // The primitive types form a second run after all the kinds. For a colour member the type is
    // that of the array's elements.
    for (std::size_t i = 0; i < kCount; ++i) {
        const auto& member = members[order[i]];
        std::uint8_t type = 0;
        if (!in.ReadByte(type)) return false;
        if (type != static_cast<std::uint8_t>(NrbfPrimitiveTypeOf(member)))
            return in.Fail(Named(member.name, " is stored with another primitive type"));
    }

    std::int32_t libraryId = 0;
    if (!in.ReadInt32(libraryId)) return false;
    // Only libraries read earlier are searched, so a library record that comes after the class
    // does not count.
    std::size_t library = 0;
    while (library < state.libraryCount && state.libraryIds[library] != libraryId) ++library;
    if (library == state.libraryCount)
        return in.Fail("the class record names a library the stream has not declared");
    state.libraryName = state.libraryNames[library];

    // The values follow in listed order too. Passing order[i] as the index files an array id under
    // the member's kMembers place, where ReadArray and ReadEnd look for it.
    for (std::size_t i = 0; i < kCount; ++i)
        if (!ReadValue(in, members[order[i]], order[i], record, state)) return false;
    // Set last, after all the values are in, because the array and end records rely on the ids
    // read with them.
    state.classRead = true;
    return true;
}

template <class Record>
bool ReadArray(NrbfCursor& in, StreamState<Record>& state, Record& record) {
    constexpr std::size_t kCount = StreamState<Record>::kMembers;
    const auto& members = Record::kMembers;
    // Without the class record no ids are known, so the array could not be matched to a member.
    if (!state.classRead) return in.Fail("an array record comes before the class record");
    // Decided at compile time: for a record without colours, such as the device settings, an array
    // is refused outright.
    if constexpr (!NrbfHasArrays<Record>()) {
        return in.Fail(Named(Record::kClassName, " has no array members"));
    } else {
        std::int32_t id = 0;
        std::int32_t length = 0;
        std::uint8_t type = 0;
        if (!in.ReadInt32(id) || !in.ReadInt32(length) || !in.ReadByte(type)) return false;
        if (id == state.rootId) return in.Fail("an array record has the root object's id");

        // Every colour member that references this id and is still waiting for its array.
        std::array<bool, kCount> referencing{};
        bool referenced = false;
        for (std::size_t i = 0; i < kCount; ++i) {
            // Several members may share one array, and all of them are marked here. A member
            // already filled no longer counts, so a second array with the same id finds nobody and
            // is refused.
            referencing[i] = IsColour(members[i]) && !state.arrayRead[i] && state.arrayIds[i] == id;
            referenced = referenced || referencing[i];
        }
        if (!referenced)
            return in.Fail("array record " + std::to_string(id) +
                           " is not referenced by a member or comes twice");
        // Length and element type are checked before any element is read, so the loop below can
        // rely on exactly four floats.
        if (length != NrbfLimits::kColourLength)
            return in.Fail("a colour array has " + std::to_string(length) + " elements, not 4");
        if (type != static_cast<std::uint8_t>(NrbfPrimitiveType::Single))
            return in.Fail("a colour array does not hold floats");

        // Read into a local first, so the members are changed only once all four floats have
        // arrived.
        ColourValues colour{};
        for (float& element : colour)
            if (!in.ReadFloat(element)) return false;
        for (std::size_t i = 0; i < kCount; ++i) {
            if (!referencing[i]) continue;
            record.*std::get<ColourValues Record::*>(members[i].field) = colour;
            state.arrayRead[i] = true;
        }
        return true;
    }
}

template <class Record>
bool ReadEnd(NrbfCursor& in, const StreamState<Record>& state) {
    const auto& members = Record::kMembers;
    if (!state.classRead) return in.Fail("the stream has no class record");
    // Without this check a colour whose array never came would keep its initial value and pass for
    // a saved one.
    for (std::size_t i = 0; i < members.size(); ++i)
        if (IsColour(members[i]) && !state.arrayRead[i])
            return in.Fail(Named(members[i].name, " references an array the stream lacks"));
    return true;
}

template <class Record>
bool ReadStream(NrbfCursor& in, StreamState<Record>& state, Record& record) {
    std::uint8_t type = 0;
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!in.ReadByte(type)) return false;
    if (type != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader))
        return in.Fail("the stream does not begin with a header");
    // The header id is read only to move past it; its value is not checked.
    if (!in.ReadInt32(state.rootId) || !in.ReadInt32(headerId) || !in.ReadInt32(major) ||
        !in.ReadInt32(minor))
        return false;
    if (major != NrbfLimits::kMajorVersion || minor != NrbfLimits::kMinorVersion)
        return in.Fail("the stream has another format version than 1.0");

    // Every record consumes at least its type byte, so the loop ends with the bytes.
    for (;;) {
        // Running out of bytes before an end record fails here, so a stream that was cut off is
        // refused.
        if (!in.ReadByte(type)) return false;
        bool ok = false;
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::BinaryLibrary:
                ok = ReadLibrary(in, state);
                break;
            case NrbfRecordType::ClassWithMembersAndTypes:
                ok = ReadClass(in, state, record);
                break;
            case NrbfRecordType::ArraySinglePrimitive:
                ok = ReadArray(in, state, record);
                break;
            case NrbfRecordType::MessageEnd:
                // The only way to succeed. Bytes after the end record are not looked at.
                return ReadEnd(in, state);
            default:
                return in.Fail("the stream holds a record of type " + std::to_string(type) +
                               ", which a saved record never has");
        }
        // The failed step has already left its reason in the cursor, so nothing is added here.
        if (!ok) return false;
    }
}

}  // namespace

template <class Record>
NrbfReadResult<Record> NrbfReader::Read(std::span<const std::uint8_t> bytes) {
    NrbfReadResult<Record> result;
    if (bytes.empty()) {
        result.error = "the stream is empty";
        return result;
    }
    NrbfCursor in(bytes);
    StreamState<Record> state;
    Record record;
    if (ReadStream(in, state, record)) {
        // Only now does the filled record reach the result; after a failure it is dropped, however
        // much of it was read.
        result.record = record;
        // Copied from the view into a string of its own, so the result does not depend on the
        // input bytes.
        result.libraryName = state.libraryName;
        // The offset stands just behind the end record's type byte, the last byte that was read.
        result.streamLength = in.offset();
    } else {
        result.error = in.error();
        result.otherClass = state.otherClass;
    }
    return result;
}

// The template is defined in a source file, so other files can link only against the
// instantiations made here. A further record class needs a line of its own.
template NrbfReadResult<PlayerStoredData> NrbfReader::Read(std::span<const std::uint8_t>);
template NrbfReadResult<DeviceStoredSettings> NrbfReader::Read(std::span<const std::uint8_t>);
