/*
 * Turns a plain description of a saved record into the bytes that a reader or writer is tested
 * against. PlayerLayout and DeviceLayout fill a StreamLayout from a record's values, a test may
 * then change its fields, and Build writes it out through StreamBuilder. Build copies what the
 * description says without checking it, so a contradictory stream is as easy to make as a sound
 * one. The order of the member list is the order in the stream.
 */
#pragma once

// Saved-record streams for the tests, put together byte by byte from the published layout of the
// format, independently of the writer, so that tests can compare with them and vary them.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/DeviceStoredSettings.h"
#include "persistence/PlayerStoredData.h"

namespace nrbf_test {

// Build does not write a member in one piece: name, kind, type and value each go into a separate
// run of the class record. The value has to suit the kind and type, because its bytes are copied
// as they are.
struct MemberLayout {
    std::string name;
    std::uint8_t kind;  // 0 primitive, 7 array of primitives
    std::uint8_t type;  // 1 boolean, 8 32-bit integer, 11 float
    // Already encoded: one byte for a flag, four for an integer or float, five for a reference to
    // an array.
    std::vector<std::uint8_t> value;
};

// The length is written as given and not taken from elements, so a test can announce 4 and supply
// 3. The id is what a Ref member points at.
struct ArrayLayout {
    std::int32_t id;
    std::int32_t length;
    std::uint8_t type;
    std::vector<float> elements;
};

// The defaults agree with each other: rootId equals classId, and classLibraryId equals libraryId.
// Changing one side alone gives a stream whose link leads nowhere.
struct StreamLayout {
    std::int32_t rootId = 1;
    std::int32_t major = 1;
    std::int32_t minor = 0;
    std::int32_t libraryId = 2;
    std::string library = "Containment";
    std::int32_t classId = 1;
    std::string className;
    std::int32_t classLibraryId = 2;
    std::vector<MemberLayout> members;
    std::vector<ArrayLayout> arrays;
    bool arraysBeforeClass = false;
    std::vector<std::uint8_t> beforeEnd;  // raw bytes just before the end record
};

// Each method appends to bytes and returns the builder, so the calls chain in stream order.
class StreamBuilder {
  public:
    StreamBuilder& Byte(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    // Goes through unsigned bits and emits the lowest byte first: -250 is 0xFFFFFF06 and becomes
    // 06 FF FF FF.
    StreamBuilder& Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
        return *this;
    }
    // Keeps the exact bit pattern, so 1.25f, which is 0x3FA00000, becomes 00 00 A0 3F.
    StreamBuilder& Float(float value) { return Int32(std::bit_cast<std::int32_t>(value)); }
    // The length goes first, seven bits to a byte from the low end, with the top bit set while
    // more follow. A length of 300 gives 0xAC, then 0x02; the cast drops the bits above the
    // eighth.
    StreamBuilder& Text(const std::string& text) {
        auto length = static_cast<std::uint32_t>(text.size());
        for (; length >= 0x80; length >>= 7) Byte(static_cast<std::uint8_t>(length | 0x80));
        Byte(static_cast<std::uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    StreamBuilder& Raw(const std::vector<std::uint8_t>& raw) {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }

    std::vector<std::uint8_t> bytes;
};

// Record 15 is an array of primitives: id, length and element type, then the bare elements.
inline void AppendArrays(StreamBuilder& out, const StreamLayout& layout) {
    for (const auto& array : layout.arrays) {
        out.Byte(15).Int32(array.id).Int32(array.length).Byte(array.type);
        for (float element : array.elements) out.Float(element);
    }
}

// The order is fixed by the format: header, library, class, arrays, end. Only the arrays can move,
// to just before the class, where they are met before the members that refer to them.
inline std::vector<std::uint8_t> Build(const StreamLayout& layout) {
    StreamBuilder out;
    out.Byte(0).Int32(layout.rootId).Int32(-1).Int32(layout.major).Int32(layout.minor);
    out.Byte(12).Int32(layout.libraryId).Text(layout.library);
    if (layout.arraysBeforeClass) AppendArrays(out, layout);
    out.Byte(5).Int32(layout.classId).Text(layout.className);
    out.Int32(static_cast<std::int32_t>(layout.members.size()));
    // One loop for each run: all names, then all kinds, then all types. Merging the loops would
    // interleave them and change the stream.
    for (const auto& member : layout.members) out.Text(member.name);
    for (const auto& member : layout.members) out.Byte(member.kind);
    for (const auto& member : layout.members) out.Byte(member.type);
    out.Int32(layout.classLibraryId);
    for (const auto& member : layout.members) out.Raw(member.value);
    if (!layout.arraysBeforeClass) AppendArrays(out, layout);
    out.Raw(layout.beforeEnd);
    out.Byte(11);
    return out.bytes;
}

inline MemberLayout Flag(const std::string& name, bool value) {
    return {name, 0, 1, {static_cast<std::uint8_t>(value ? 1 : 0)}};
}
inline MemberLayout Int(const std::string& name, std::int32_t value) {
    return {name, 0, 8, StreamBuilder().Int32(value).bytes};
}
inline MemberLayout Real(const std::string& name, float value) {
    return {name, 0, 11, StreamBuilder().Float(value).bytes};
}
// The value is a reference record, 9 and the array's id, while the type 11 describes the array's
// elements.
inline MemberLayout Ref(const std::string& name, std::int32_t arrayId) {
    return {name, 7, 11, StreamBuilder().Byte(9).Int32(arrayId).bytes};
}
inline ArrayLayout Colour(std::int32_t id, const ColourValues& colour) {
    return {id, 4, 11, {colour.begin(), colour.end()}};
}

// The arrays take ids 3 and 4 because the class is 1 and the library 2. The two Ref members must
// name the same ids as the Colour calls below.
inline StreamLayout PlayerLayout(const PlayerStoredData& r) {
    StreamLayout layout;
    layout.className = "PlayerStoredData";
    layout.members = {
        Real("totalPlayTime", r.totalPlayTime),
        Real("userBestTime", r.userBestTime),
        Real("userBestScore", r.userBestScore),
        Real("userBestKills", r.userBestKills),
        Real("userBestOneShots", r.userBestOneShots),
        Real("userBestCloseCalls", r.userBestCloseCalls),
        Real("userBestAccuracy", r.userBestAccuracy),
        Real("userBestKillstreaks", r.userBestKillstreaks),
        Int("playerCurrentCurrency", r.playerCurrentCurrency),
        Int("gameOversSinceLastAd", r.gameOversSinceLastAd),
        Int("gamesSinceLastThanksReward", r.gamesSinceLastThanksReward),
        Int("extraLifeRemaining", r.extraLifeRemaining),
        Int("moreAmmoRemaining", r.moreAmmoRemaining),
        Int("fastReloadRemaining", r.fastReloadRemaining),
        Int("betterLuckRemaining", r.betterLuckRemaining),
        Int("laserSightRemaining", r.laserSightRemaining),
        Flag("scoreBadgeUnlocked", r.scoreBadgeUnlocked),
        Flag("killsBadgeUnlocked", r.killsBadgeUnlocked),
        Flag("oneShotsBadgeUnlocked", r.oneShotsBadgeUnlocked),
        Flag("lastDitchBadgeUnlocked", r.lastDitchBadgeUnlocked),
        Flag("accuracyBadgeUnlocked", r.accuracyBadgeUnlocked),
        Flag("killstreaksBadgeUnlocked", r.killstreaksBadgeUnlocked),
        Real("screenShakeValue", r.screenShakeValue),
        Real("flashIntensityValue", r.flashIntensityValue),
        Ref("hairColourVals", 3),
        Ref("skinColourVals", 4),
        Int("hairButtonId", r.hairButtonId),
        Int("skinButtonId", r.skinButtonId),
        Int("musicMoodChoice", r.musicMoodChoice),
    };
    layout.arrays = {Colour(3, r.hairColourVals), Colour(4, r.skinColourVals)};
    return layout;
}

inline StreamLayout DeviceLayout(const DeviceStoredSettings& r) {
    StreamLayout layout;
    layout.className = "DeviceStoredSettings";
    layout.members = {
        Flag("musicOn", r.musicOn),
        Flag("soundOn", r.soundOn),
        Real("gfxQualitySetting", r.gfxQualitySetting),
    };
    return layout;
}

// Records with a distinct value in every member: negative integers, fractional floats, flags
// both ways and two different colours.
inline PlayerStoredData FilledPlayer() {
    PlayerStoredData r;
    r.totalPlayTime = 3600.125f;
    r.userBestTime = 75.5f;
    r.userBestScore = 12345.0f;
    r.userBestKills = 42.0f;
    r.userBestOneShots = 7.0f;
    r.userBestCloseCalls = 3.0f;
    r.userBestAccuracy = 87.5f;
    r.userBestKillstreaks = 0.1f;
    r.playerCurrentCurrency = -250;
    r.gameOversSinceLastAd = 1;
    r.gamesSinceLastThanksReward = -7;
    r.extraLifeRemaining = 3;
    r.moreAmmoRemaining = 2;
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    r.fastReloadRemaining = -2147483647 - 1;
    r.betterLuckRemaining = 2147483647;
    r.laserSightRemaining = -1;
    r.scoreBadgeUnlocked = true;
    r.killsBadgeUnlocked = false;
    r.oneShotsBadgeUnlocked = true;
    r.lastDitchBadgeUnlocked = false;
    r.accuracyBadgeUnlocked = true;
    r.killstreaksBadgeUnlocked = true;
    r.screenShakeValue = 0.35f;
    // Negative zero equals 0.0f in a comparison, so only the stream's bytes show whether its sign
    // was kept.
    r.flashIntensityValue = -0.0f;
    r.hairColourVals = {0.1f, 0.2f, 0.3f, 1.0f};
    r.skinColourVals = {0.9f, 0.75f, 0.6f, 0.5f};
    r.hairButtonId = 8;
    r.skinButtonId = -3;
    r.musicMoodChoice = 2;
    return r;
}

inline DeviceStoredSettings FilledDevice() {
    DeviceStoredSettings r;
    r.musicOn = true;
    r.soundOn = false;
    r.gfxQualitySetting = 0.85f;
    return r;
}

}  // namespace nrbf_test
