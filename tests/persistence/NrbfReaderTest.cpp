/*
 * Tests that the reader turns a saved stream back into its record and refuses damaged or foreign
 * ones with an error that tells the reason. The typed tests run the same checks on the player and
 * the device record, with Filled and LayoutOf choosing the sample data by type. Streams come
 * either from NrbfWriter or from a StreamLayout that a test alters before Build turns it into
 * bytes; a few are put together byte by byte. kMalformed pairs broken streams with a part of the
 * expected error, and one test runs them all through both readers. The last test checks limits
 * from both sides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "persistence/NrbfFormat.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "tests/persistence/NrbfTestStreams.h"

namespace {

using nrbf_test::Build;
using nrbf_test::StreamLayout;
using Bytes = std::vector<std::uint8_t>;

// Declared without a body on purpose of the typed tests: a record type that lacks a specialization
// below fails to build instead of being tested with empty data.
template <class Record>
Record Filled();
template <>
PlayerStoredData Filled() {
    return nrbf_test::FilledPlayer();
}
template <>
DeviceStoredSettings Filled() {
    return nrbf_test::FilledDevice();
}

// Overloads instead of a template, so a typed test gets the right layout just by passing its
// record.
StreamLayout LayoutOf(const PlayerStoredData& r) {
    return nrbf_test::PlayerLayout(r);
}
StreamLayout LayoutOf(const DeviceStoredSettings& r) {
    return nrbf_test::DeviceLayout(r);
}

template <class Record>
class NrbfReaderBothRecordsTest : public ::testing::Test {
  protected:
    Bytes Stream() const { return NrbfWriter().Write(Filled<Record>()); }
    // The typed tests call this through this->, because names from a base class that depends on
    // the template parameter are not found otherwise.
    static NrbfReadResult<Record> Read(std::span<const std::uint8_t> bytes) {
        return NrbfReader::Read<Record>(bytes);
    }
};

using BothRecords = ::testing::Types<PlayerStoredData, DeviceStoredSettings>;
// Has to stand before the first TYPED_TEST of the suite; each of those then runs once for each
// record type.
TYPED_TEST_SUITE(NrbfReaderBothRecordsTest, BothRecords);

TYPED_TEST(NrbfReaderBothRecordsTest, WrittenRecordsReadBackEqual) {
    // The default record is tried beside the filled one, so empty and zero values must survive the
    // round trip as well.
    for (const TypeParam& record : {Filled<TypeParam>(), TypeParam{}}) {
        NrbfWriter writer;
        ASSERT_TRUE(writer.SetLibraryName("Saves, Version=3"));
        const auto result = this->Read(writer.Write(record));
        ASSERT_TRUE(result.record) << result.error;
        EXPECT_EQ(*result.record, record);
        EXPECT_EQ(result.libraryName, "Saves, Version=3");
        EXPECT_TRUE(result.error.empty());
    }
}

TYPED_TEST(NrbfReaderBothRecordsTest, AnyLibraryNameAndIdRead) {
    StreamLayout layout = LayoutOf(Filled<TypeParam>());
    layout.library = "Another.Library, Version=9.9.9.9, Culture=neutral";
    layout.libraryId = 77;
    // The class record names its library by id, so both ids change together; an id that no library
    // record declares is refused, as a row of kMalformed shows.
    layout.classLibraryId = 77;
    const auto result = this->Read(Build(layout));
    ASSERT_TRUE(result.record) << result.error;
    EXPECT_EQ(*result.record, Filled<TypeParam>());
    EXPECT_EQ(result.libraryName, layout.library);
}

TYPED_TEST(NrbfReaderBothRecordsTest, BytesAfterTheEndRecordAreIgnored) {
    const Bytes stream = this->Stream();
    // Parentheses give a count of zero bytes, braces the bytes themselves. The last tail is not
    // padding: 12 would begin a library record if the reader went on past the end record.
    for (const Bytes& tail : {Bytes(1, 0), Bytes(17, 0), Bytes(4096, 0), Bytes{0xFF, 5, 12}}) {
        SCOPED_TRACE(tail.size());
        Bytes padded = stream;
        padded.insert(padded.end(), tail.begin(), tail.end());
        const auto result = this->Read(padded);
        ASSERT_TRUE(result.record) << result.error;
        EXPECT_EQ(*result.record, Filled<TypeParam>());
    }
}

TYPED_TEST(NrbfReaderBothRecordsTest, EveryTruncatedStreamIsAParseError) {
    const Bytes stream = this->Stream();
    // Runs from the empty stream to the one that lacks just its last byte, the end record. The
    // full length is left out, as that one must read.
    for (std::size_t length = 0; length < stream.size(); ++length) {
        const auto result = this->Read(std::span(stream.data(), length));
        EXPECT_FALSE(result.record) << "cut at " << length;
        EXPECT_FALSE(result.error.empty()) << "cut at " << length;
    }
}

TEST(NrbfReaderTest, ObjectIdsAreFreeAndArraysAreFoundById) {
    const PlayerStoredData filled = nrbf_test::FilledPlayer();
    StreamLayout layout = nrbf_test::PlayerLayout(filled);
    // The class record must be the root object, so the two ids move together.
    layout.rootId = 10;
    layout.classId = 10;
    // Hair now refers to 40 and skin to 30, while the skin array is placed first. A reader that
    // paired arrays with members by position would swap the colours.
    for (auto& member : layout.members) {
        if (member.name == "hairColourVals") member = nrbf_test::Ref(member.name, 40);
        if (member.name == "skinColourVals") member = nrbf_test::Ref(member.name, 30);
    }
    // The skin array comes first in the stream.
    layout.arrays = {nrbf_test::Colour(30, filled.skinColourVals),
                     nrbf_test::Colour(40, filled.hairColourVals)};
    const auto result = NrbfReader::Read<PlayerStoredData>(Build(layout));
    ASSERT_TRUE(result.record) << result.error;
    EXPECT_EQ(*result.record, filled);
}

TEST(NrbfReaderTest, MembersAreTakenByNameInTheOrderTheClassRecordLists) {
    StreamLayout layout;
    layout.className = "DeviceStoredSettings";
    // The float comes first here, ahead of the flags. The flags hold opposite values, so mixing
    // them up would show.
    layout.members = {nrbf_test::Real("gfxQualitySetting", 0.5f), nrbf_test::Flag("soundOn", true),
                      nrbf_test::Flag("musicOn", false)};
    const auto result = NrbfReader::Read<DeviceStoredSettings>(Build(layout));
    ASSERT_TRUE(result.record) << result.error;
    EXPECT_FALSE(result.record->musicOn);
    EXPECT_TRUE(result.record->soundOn);
    EXPECT_EQ(result.record->gfxQualitySetting, 0.5f);
}

TEST(NrbfReaderTest, AStreamOfTheOtherRecordIsAParseError) {
    const NrbfWriter writer;
    const auto asPlayer =
        NrbfReader::Read<PlayerStoredData>(writer.Write(nrbf_test::FilledDevice()));
    EXPECT_FALSE(asPlayer.record);
    // Tells a sound record of the other kind from damage; the malformed-stream test below also
    // uses it to choose which reader's error to check.
    EXPECT_TRUE(asPlayer.otherClass);
    EXPECT_NE(asPlayer.error.find("PlayerStoredData"), std::string::npos) << asPlayer.error;

    const auto asDevice =
        NrbfReader::Read<DeviceStoredSettings>(writer.Write(nrbf_test::FilledPlayer()));
    EXPECT_FALSE(asDevice.record);
    EXPECT_TRUE(asDevice.otherClass);
}

struct Malformed {
    const char* what;
    const char* reason;  // part of the error the reader must give
    // A function, so the bytes are built while the test runs. A throw from MemberOf then fails
    // that test instead of ending the program before main.
    std::function<Bytes()> stream;
};

// Returns a new layout on each call, so a row can alter its own without touching the others.
StreamLayout Player() {
    return nrbf_test::PlayerLayout(nrbf_test::FilledPlayer());
}
StreamLayout Device() {
    return nrbf_test::DeviceLayout(nrbf_test::FilledDevice());
}

// The reference points into layout.members, so it must not be kept across adding or removing
// members. An unknown name throws, so a row cannot silently leave its stream unaltered.
nrbf_test::MemberLayout& MemberOf(StreamLayout& layout, const std::string& name) {
    for (auto& member : layout.members)
        if (member.name == name) return member;
    throw std::logic_error("no member " + name);
}

// Streams a saved record never is. Each must be refused by both readers, and by the reader of
// its own record for the reason given.
const std::vector<Malformed> kMalformed = {
    {"empty stream", "empty", [] { return Bytes{}; }},
    {"no header", "begin with a header",
     [] {
         Bytes bytes = Build(Device());
         // The header takes 17 bytes: one for the record type and four 32-bit integers.
         bytes.erase(bytes.begin(), bytes.begin() + 17);
         return bytes;
     }},
    {"other format version", "format version",
     [] {
         auto s = Device();
         s.major = 2;
         return Build(s);
     }},
    {"class record is not the root object", "not the stream's root object",
     [] {
         auto s = Device();
         s.classId = 5;
         return Build(s);
     }},
    {"class names an undeclared library", "library the stream has not declared",
     [] {
         auto s = Device();
         s.classLibraryId = 9;
         return Build(s);
     }},
    {"class name longer than any name", "longer than any name",
     [] {
         auto s = Device();
         s.className = std::string(300, 'D');
         return Build(s);
     }},
    {"text length beyond 31 bits", "31 bits",
     [] {
         // Lengths are stored seven bits to a byte, lowest first. Four bytes of 0xFF give 28 one
         // bits and 0x0F four more, 4294967295 in all, which does not fit in 31 bits.
         return nrbf_test::StreamBuilder()
             .Byte(0)
             .Int32(1)
             .Int32(-1)
             .Int32(1)
             .Int32(0)
             .Byte(12)
             .Int32(2)
             .Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})
             .bytes;
     }},
    {"library name of two gigabytes", "longer than any name",
     [] {
         // Ending in 0x07 the length is 2147483647, which just fits in 31 bits, so the limit on
         // names must refuse it. No text follows, so that check has to come before the bytes are
         // read.
         return nrbf_test::StreamBuilder()
             .Byte(0)
             .Int32(1)
             .Int32(-1)
             .Int32(1)
             .Int32(0)
             .Byte(12)
             .Int32(2)
             .Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07})
             .bytes;
     }},
    {"no class record", "no class record",
     [] {
         // Complete in itself, with header, library and end record (11), so the lack of a class is
         // the only thing to report.
         return nrbf_test::StreamBuilder()
             .Byte(0)
             .Int32(1)
             .Int32(-1)
             .Int32(1)
             .Int32(0)
             .Byte(12)
             .Int32(2)
             .Text("Lib")
             .Byte(11)
             .bytes;
     }},
    {"library declared twice", "declared twice",
     [] {
         auto s = Device();
         // The repeated id makes this a duplicate, even though the name differs.
         s.beforeEnd = nrbf_test::StreamBuilder().Byte(12).Int32(2).Text("Again").bytes;
         return Build(s);
     }},
    {"a member missing", "lists 2 members, not 3",
     [] {
         auto s = Device();
         s.members.pop_back();
         return Build(s);
     }},
    {"an extra member", "lists 4 members, not 3",
     [] {
         auto s = Device();
         s.members.push_back(nrbf_test::Flag("vibrationOn", true));
         return Build(s);
     }},
    {"an unknown member name", "unknown member",
     [] {
         auto s = Device();
         // Renaming keeps the count at three, so the stream passes the count check and is refused
         // for the name.
         s.members[1].name = "soundOff";
         return Build(s);
     }},
    {"a member listed twice", "musicOn is listed twice",
     [] {
         auto s = Device();
         s.members[1] = nrbf_test::Flag("musicOn", true);
         return Build(s);
     }},
    {"a float member stored as a double", "gfxQualitySetting is stored with another primitive type",
     [] {
         auto s = Device();
         // Kind 0 is a primitive and type 6 a double. The value has the eight bytes a double
         // needs, so only the type is wrong.
         s.members[2] = {"gfxQualitySetting", 0, 6, Bytes(8, 0)};
         return Build(s);
     }},
    {"a colour stored as a primitive", "hairColourVals is stored as another kind",
     [] {
         auto s = Player();
         MemberOf(s, "hairColourVals").kind = 0;
         return Build(s);
     }},
    {"a flag of 2", "musicOn holds a flag other than 0 or 1",
     [] {
         auto s = Device();
         s.members[0].value = {2};
         return Build(s);
     }},
    {"a colour given as a null object instead of a reference", "skinColourVals is not a reference",
     [] {
         auto s = Player();
         // 10 is the record type of a null object. The skin array is removed with it, so that it
         // is not left over without a reference.
         MemberOf(s, "skinColourVals").value = {10};
         s.arrays.pop_back();
         return Build(s);
     }},
    {"member reference without its array", "hairColourVals references an array the stream lacks",
     [] {
         auto s = Player();
         s.arrays.erase(s.arrays.begin());
         return Build(s);
     }},
    {"colour array of length 3", "3 elements, not 4",
     [] {
         auto s = Player();
         // The length and the elements change together, so the stream stays consistent and only
         // the count is wrong.
         s.arrays[0].length = 3;
         s.arrays[0].elements.pop_back();
         return Build(s);
     }},
    {"colour array of length 5", "5 elements, not 4",
     [] {
         auto s = Player();
         s.arrays[1].length = 5;
         s.arrays[1].elements.push_back(1.0f);
         return Build(s);
     }},
    {"colour array claiming two billion elements", "2147483647 elements, not 4",
     [] {
         auto s = Player();
         // Four floats still follow. The expected error names the count, so the reader must judge
         // it before it tries to read that many elements.
         s.arrays[1].length = 2147483647;
         return Build(s);
     }},
    {"colour array of doubles", "does not hold floats",
     [] {
         auto s = Player();
         s.arrays[0].type = 6;
         return Build(s);
     }},
    {"array record that no member references", "array record 12 is not referenced",
     [] {
         auto s = Player();
         // The member still refers to the old id, yet the expected error is about the stray array,
         // which the reader meets before it can find one missing at the end.
         s.arrays[1].id = 12;
         return Build(s);
     }},
    {"array record given twice", "array record 3 is not referenced by a member or comes twice",
     [] {
         auto s = Player();
         s.arrays.push_back(s.arrays[0]);
         return Build(s);
     }},
    {"arrays before the class record", "before the class record",
     [] {
         auto s = Player();
         s.arraysBeforeClass = true;
         return Build(s);
     }},
    {"array with the root object's id", "root object's id",
     [] {
         auto s = Player();
         // The reference and the array agree on id 1, so the lookup would succeed; the clash with
         // the root object is what must be refused.
         MemberOf(s, "hairColourVals") = nrbf_test::Ref("hairColourVals", 1);
         s.arrays[0].id = 1;
         return Build(s);
     }},
    {"a second class record", "second class record",
     [] {
         auto s = Device();
         Bytes again = Build(Device());
         // Skips the 17 bytes of the header and the library record: a type byte, a four-byte id,
         // one length byte and the name. One length byte is enough for names of up to 127 bytes.
         const std::size_t classStart = 17 + 6 + s.library.size();
         // The last byte is the end record. It is dropped so that the stream goes on to its own
         // end after the second class.
         s.beforeEnd.assign(again.begin() + static_cast<std::ptrdiff_t>(classStart),
                            again.end() - 1);
         return Build(s);
     }},
    {"a record type saved records never have", "record of type 1",
     [] {
         auto s = Device();
         s.beforeEnd = {1};  // class with id
         return Build(s);
     }},
};

TEST(NrbfReaderTest, MalformedStreamsAreParseErrors) {
    for (const Malformed& c : kMalformed) {
        SCOPED_TRACE(c.what);
        const Bytes stream = c.stream();
        const auto player = NrbfReader::Read<PlayerStoredData>(stream);
        const auto device = NrbfReader::Read<DeviceStoredSettings>(stream);
        EXPECT_FALSE(player.record);
        EXPECT_FALSE(device.record);
        // A refused stream must not hand out a library name either, even if it was read before the
        // fault was met.
        EXPECT_TRUE(player.libraryName.empty());
        EXPECT_TRUE(device.libraryName.empty());
        // The player reader stops at the class name of a device stream and sets otherClass, so the
        // particular reason is in the device reader's error. For player streams, and those broken
        // before a class is known, the player reader's error is checked.
        const std::string& error = player.otherClass ? device.error : player.error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace

namespace {

// The reader's limits are inclusive: a stream at a limit reads, one past it is refused.
TEST(NrbfReaderTest, LimitsAreReadUpToAndIncludingTheirValue) {
    struct Case {
        const char* what;
        std::size_t extraLibraries;  // library records beside the one the class names
        std::size_t libraryNameBytes;
        bool reads;
    };
    const Case cases[] = {
        {"four library records", NrbfLimits::kMaxLibraries - 1, 8, true},
        {"five library records", NrbfLimits::kMaxLibraries, 8, false},
        {"the longest library name", 0, NrbfLimits::kMaxLibraryNameBytes, true},
        {"one byte longer", 0, NrbfLimits::kMaxLibraryNameBytes + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StreamLayout layout = nrbf_test::DeviceLayout(nrbf_test::FilledDevice());
        layout.library = std::string(c.libraryNameBytes, 'L');
        nrbf_test::StreamBuilder extra;
        // Ids from 50 up keep the extra records apart, as a repeated id would be refused for that
        // reason and not for the number of libraries. The shared name does no harm.
        for (std::size_t i = 0; i < c.extraLibraries; ++i)
            extra.Byte(12).Int32(static_cast<std::int32_t>(50 + i)).Text("Other");
        // These follow the class record, so the limit has to count libraries over the whole
        // stream, not just those ahead of the class.
        layout.beforeEnd = extra.bytes;
        const auto result = NrbfReader::Read<DeviceStoredSettings>(Build(layout));
        EXPECT_EQ(result.record.has_value(), c.reads) << result.error;
        if (c.reads) {
            // The name reported is that of the library the class refers to, not of the last one
            // declared.
            EXPECT_EQ(result.libraryName, layout.library);
        }
    }
}

}  // namespace
