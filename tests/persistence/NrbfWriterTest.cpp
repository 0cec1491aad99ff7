/*
 * Checks what NrbfWriter produces in three ways: against bytes written out by hand, against the
 * streams of nrbf_test::Build, and by total length. The hand-written stream depends on neither the
 * writer nor the builder, so a mistake shared by those two would still show. The remaining tests
 * cover the library name, whose length changes the stream's size and the form of its prefix.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/NrbfWriter.h"
#include "tests/persistence/NrbfTestStreams.h"

namespace {

using nrbf_test::Build;

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

std::vector<std::uint8_t> Ascii(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(NrbfWriterTest, WritesTheDeviceSettingsStreamByteForByte) {
    DeviceStoredSettings settings;
    settings.musicOn = true;
    settings.soundOn = false;
    settings.gfxQualitySetting = 1.25f;
    NrbfWriter writer;
    ASSERT_TRUE(writer.SetLibraryName("Lib"));

    std::vector<std::uint8_t> expected;
    auto add = [&](const std::vector<std::uint8_t>& part) {
        expected.insert(expected.end(), part.begin(), part.end());
    };
    add(Bytes({0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}));  // header
    add(Bytes({12, 2, 0, 0, 0, 3}));                                              // library
    add(Ascii("Lib"));
    add(Bytes({5, 1, 0, 0, 0, 20}));  // class record, object 1
    add(Ascii("DeviceStoredSettings"));
    // The member count 3 in four bytes, then 7, the length of the first name.
    add(Bytes({3, 0, 0, 0, 7}));
    add(Ascii("musicOn"));
    add(Bytes({7}));
    add(Ascii("soundOn"));
    add(Bytes({17}));
    add(Ascii("gfxQualitySetting"));
    add(Bytes({0, 0, 0, 1, 1, 11, 2, 0, 0, 0}));  // kinds, primitive types, library id
    add(Bytes({1, 0, 0x00, 0x00, 0xA0, 0x3F}));   // true, false, 1.25f
    add(Bytes({11}));                             // end

    EXPECT_EQ(writer.Write(settings), expected);
}

// The library name is left alone, so the streams match only if the writer's default is
// StreamLayout's "Containment". The second Write also shows that nothing of the first record stays
// in the writer.
TEST(NrbfWriterTest, WritesThePlayerStreamOfThePublishedLayout) {
    const PlayerStoredData filled = nrbf_test::FilledPlayer();
    NrbfWriter writer;
    EXPECT_EQ(writer.Write(filled), Build(nrbf_test::PlayerLayout(filled)));
    EXPECT_EQ(writer.Write(PlayerStoredData{}), Build(nrbf_test::PlayerLayout(PlayerStoredData{})));
}

// 127 is the longest name whose length still fits one prefix byte. The 104 bytes of the device
// stream are 17 of header, 6 around the library name, 80 of class record and 1 of end.
TEST(NrbfWriterTest, StreamLengthGrowsWithTheLibraryName) {
    for (std::size_t n : {0u, 1u, 11u, 127u}) {
        SCOPED_TRACE(n);
        NrbfWriter writer;
        ASSERT_TRUE(writer.SetLibraryName(std::string(n, 'a')));
        EXPECT_EQ(writer.Write(PlayerStoredData{}).size(), 798 + n);
        EXPECT_EQ(writer.Write(DeviceStoredSettings{}).size(), 104 + n);
    }
}

TEST(NrbfWriterTest, LongLibraryNamesGetAVariableLengthPrefix) {
    NrbfWriter writer;
    ASSERT_TRUE(writer.SetLibraryName(std::string(300, 'n')));
    const auto stream = writer.Write(DeviceStoredSettings{});
    // 300 = 0b10'0101100: low seven bits with the top bit set, then the rest.
    ASSERT_GT(stream.size(), 24u);
    // The prefix starts at 22, after 17 header bytes, the record byte and the four-byte library
    // id.
    EXPECT_EQ(stream[22], 0x80 | (300 & 0x7F));
    EXPECT_EQ(stream[23], 300 >> 7);
    EXPECT_EQ(stream[24], 'n');
    EXPECT_EQ(stream.size(), 104u + 300u + 1u);
}

// 1024 characters is the longest name taken. A refused name must leave the earlier one in place.
TEST(NrbfWriterTest, RefusesALibraryNameNoReaderAccepts) {
    NrbfWriter writer;
    EXPECT_EQ(writer.libraryName(), NrbfWriter::kDefaultLibraryName);
    EXPECT_FALSE(writer.SetLibraryName(std::string(1025, 'x')));
    EXPECT_EQ(writer.libraryName(), NrbfWriter::kDefaultLibraryName);
    EXPECT_TRUE(writer.SetLibraryName(std::string(1024, 'x')));
    EXPECT_EQ(writer.libraryName().size(), 1024u);
}

}  // namespace
