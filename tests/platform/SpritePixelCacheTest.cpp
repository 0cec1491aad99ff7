/*
 * Stores sprite pixels in files and checks that they come back unchanged, and that files which do
 * not fit are turned away with a reason. The fixture opens a cache in a temporary folder and
 * supplies one 6 by 5 sprite with its picture. Tests either go through Store and Load, or put
 * altered bytes at the sprite's path and look at what Load reports. A load ends as read, missing,
 * bad (damaged or unreadable) or stale (whole, but made for another key or size). The key tests
 * change one input at a time.
 */
#include "platform/render/SpritePixelCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "tests/platform/storage/TempDirectory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Outcome = eng::SpritePixelCache::Outcome;

constexpr std::uint64_t kArt = 0x1234;

// Bytes follow i * 31 + seed, cut to 8 bits: with seed 3 they run 3, 34, 65, and byte 9 is 282 -
// 256 = 26. Since 31 is odd, the values do not repeat within 256 bytes, so shifted or swapped data
// shows.
eng::Image Pattern(int w, int h, int seed) {
    eng::Image image(w, h);
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<std::uint8_t>(i * 31 + static_cast<std::size_t>(seed));
    return image;
}

// The painter does nothing, as the cache works from the sprite's name and measures and takes the
// pixels separately.
eng::Sprite MakeSprite(const std::string& name, int w, int h, eng::Vec2 pivot = {0.5f, 0.5f},
                       float ppu = 100.0f) {
    return eng::Sprite(name, w, h, pivot, ppu, [](eng::Image&) {});
}

class SpritePixelCacheTest : public ::testing::Test {
  protected:
    // Must stay above the cache, whose folder is built from it; members are initialised in the
    // order they are declared.
    TempDirectory dir;
    eng::SpritePixelCache cache{dir / "cache/sprites", kArt};
    eng::Sprite sprite = MakeSprite("room.lamp", 6, 5);
    eng::Image pixels = Pattern(6, 5, 3);

    void SetUp() override {
        // Open has to make both levels of "cache/sprites". A failed assertion here keeps the test
        // body from running against a folder that is not there.
        std::string why;
        ASSERT_TRUE(cache.Open(why)) << why;
    }
};

TEST_F(SpritePixelCacheTest, PixelsStoredComeBackTheSameAndAMissingFileIsNoError) {
    EXPECT_EQ(cache.Load(sprite).outcome, Outcome::Missing);
    ASSERT_TRUE(cache.Store(sprite, pixels));
    const eng::SpritePixelCache::Loaded loaded = cache.Load(sprite);
    ASSERT_EQ(loaded.outcome, Outcome::Read) << loaded.why;
    EXPECT_EQ(loaded.image.width, 6);
    EXPECT_EQ(loaded.image.height, 5);
    EXPECT_EQ(loaded.image.rgba, pixels.rgba);
    // The file is the raw pixels followed by the trailer: 6 * 5 * 4 = 120 bytes plus 32 gives the
    // 152 that the damage cases expect.
    EXPECT_EQ(TempDirectory::Contents(cache.PathOf(sprite)).size(),
              pixels.rgba.size() + eng::SpritePixelCache::kTrailerBytes);
}

// Every damaged file is told apart from a good one, and from a stale one, which is whole but
// made for other art or another size of the sprite.
TEST_F(SpritePixelCacheTest, DamagedAndStaleFilesAreReportedAndNeverRead) {
    // Encoded under the key that Load works out for this sprite, so each altered copy below is
    // wrong in just the one way its case names.
    const Bytes good = eng::SpritePixelCache::Encode(pixels, cache.KeyOf(sprite));
    struct Case {
        const char* what;
        std::function<Bytes()> file;
        Outcome outcome;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"cut short", [&] { return Bytes(good.begin(), good.end() - 7); }, Outcome::Bad,
         "bytes where 152 were expected"},
        {"shorter than a trailer", [&] { return Bytes(good.begin(), good.begin() + 10); },
         Outcome::Bad, "10 bytes"},
        {"empty", [] { return Bytes(); }, Outcome::Bad, "0 bytes"},
        {"longer",
         [&] {
             Bytes b = good;
             b.push_back(0);
             return b;
         },
         Outcome::Bad, "153 bytes"},
        {"a pixel changed",
         [&] {
             Bytes b = good;
             // Byte 17 lies among the 120 pixel bytes. Length and trailer stay right, so nothing
             // but the checksum can notice the flipped bit.
             b[17] ^= 0x40;
             return b;
         },
         Outcome::Bad, "checksum"},
        {"trailer damaged",
         [&] {
             Bytes b = good;
             // 32 bytes from the end is byte 120, the first one of the trailer.
             b[b.size() - 32] = 'X';
             return b;
         },
         Outcome::Bad, "trailer"},
        {"checksum damaged",
         [&] {
             Bytes b = good;
             b.back() ^= 1;
             return b;
         },
         Outcome::Bad, "checksum"},
        {"other art", [&] { return eng::SpritePixelCache::Encode(pixels, 99); }, Outcome::Stale,
         "other art"},
        {"another size",
         [&] {
             // A whole file for a 4 by 4 picture, 64 bytes plus the trailer, with the key that
             // size would have. Its length is wrong for the 6 by 5 sprite too, yet it must count
             // as stale and not as cut short.
             return eng::SpritePixelCache::Encode(Pattern(4, 4, 1),
                                                  cache.KeyOf(MakeSprite("room.lamp", 4, 4)));
         },
         Outcome::Stale, "another size"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same path, so the loads do not depend on one another.
        TempDirectory::Put(cache.PathOf(sprite), c.file());
        const eng::SpritePixelCache::Loaded loaded = cache.Load(sprite);
        EXPECT_EQ(loaded.outcome, c.outcome) << c.what;
        EXPECT_NE(loaded.why.find(c.why), std::string::npos) << c.what << ": " << loaded.why;
        // A refused file must hand back no pixels at all, so a caller cannot use half a picture by
        // mistake.
        EXPECT_TRUE(loaded.image.rgba.empty()) << c.what;
    }
}

TEST_F(SpritePixelCacheTest, SomethingOtherThanAFileInItsPlaceCannotBeRead) {
    // Puts a folder where the file belongs. Something is there, so the answer has to be Bad and
    // not Missing.
    std::filesystem::create_directories(cache.PathOf(sprite));
    const eng::SpritePixelCache::Loaded loaded = cache.Load(sprite);
    EXPECT_EQ(loaded.outcome, Outcome::Bad);
    EXPECT_NE(loaded.why.find("cannot be read"), std::string::npos) << loaded.why;
}

// The key follows the art's version and everything that shapes the pixels.
TEST_F(SpritePixelCacheTest, KeyChangesWithTheArtAndEverySpriteParameter) {
    const std::uint64_t key = cache.KeyOf(sprite);
    // The same art in a different folder gives the same key, so a cache folder can be moved
    // without making its files stale.
    EXPECT_EQ(eng::SpritePixelCache(dir.path(), kArt).KeyOf(sprite), key) << "the folder";
    EXPECT_NE(eng::SpritePixelCache(dir.path(), kArt + 1).KeyOf(sprite), key) << "the art";
    // Each entry differs from the fixture's sprite (6 by 5, pivot at the middle, 100 pixels per
    // unit) in one value, so a failure names the parameter left out of the key.
    const std::vector<std::pair<const char*, eng::Sprite>> others = {
        {"name", MakeSprite("room.lamp2", 6, 5)},
        {"width", MakeSprite("room.lamp", 7, 5)},
        {"height", MakeSprite("room.lamp", 6, 4)},
        {"pivot", MakeSprite("room.lamp", 6, 5, {0.5f, 0.0f})},
        {"pixels per unit", MakeSprite("room.lamp", 6, 5, {0.5f, 0.5f}, 50.0f)},
    };
    for (const auto& [what, other] : others) EXPECT_NE(cache.KeyOf(other), key) << what;
}

TEST_F(SpritePixelCacheTest, FileNamesStayInsideTheFolder) {
    // Slashes and spaces turn into underscores while dots stay. Without a separator the ".." is
    // merely part of a file name and no longer a step up.
    const std::string path = cache.PathOf(MakeSprite("../../etc/x y", 1, 1));
    EXPECT_EQ(path, cache.folder() + "/.._.._etc_x_y.pixels");
}

// A folder that cannot be made, and a write that cannot be done, are refused and logged.
TEST_F(SpritePixelCacheTest, UnusableFolderAndFailedWritesAreRefused) {
    TempDirectory::Put(dir / "file", {1});
    std::string why;
    // Two ways to fail: here a plain file stands where a parent folder is needed, and below the
    // folder's own path is that file.
    EXPECT_FALSE(eng::SpritePixelCache(dir / "file/sprites", kArt).Open(why));
    EXPECT_NE(why.find("cannot make"), std::string::npos) << why;
    // Emptied so that the next check cannot pass on the message left from the first failure.
    why.clear();
    EXPECT_FALSE(eng::SpritePixelCache(dir / "file", kArt).Open(why));
    EXPECT_NE(why.find("cannot make"), std::string::npos) << why;

    // Takes away the folder that SetUp opened, which makes the store fail. The failure must both
    // return false and leave an error line naming the file.
    std::filesystem::remove_all(cache.folder());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache.Store(sprite, pixels));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[error]"), std::string::npos) << log;
    EXPECT_NE(log.find("room.lamp.pixels"), std::string::npos) << log;
}

}  // namespace
