#include "platform/render/SpriteLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/SpriteLibrary.h"
#include "platform/storage/DurableFile.h"
#include "tests/platform/storage/TempDirectory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture that depends on its size and seed only, slow enough that threads overlap.
void Pattern(eng::Image& image, int seed) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + seed);
            p[1] = static_cast<std::uint8_t>(y * 3 + seed);
            p[2] = static_cast<std::uint8_t>((x ^ y) + seed);
            p[3] = 255;
        }
}

eng::Image Alone(const eng::Sprite& s, int seed) {
    eng::Image image(s.widthPx(), s.heightPx());
    Pattern(image, seed);
    return image;
}

class SpriteLoaderTest : public ::testing::Test {
  protected:
    static constexpr int kSprites = 40;

    void SetUp() override {
        eng::SpriteLibrary::Clear();
        for (int i = 0; i < kSprites; ++i) {
            std::string name = "s";
            name += std::to_string(i);
            sprites.push_back(&eng::SpriteLibrary::Register(std::move(name), 16 + i * 5, 8 + i * 3,
                                                            {0.5f, 0.5f}, 100.0f,
                                                            [this, i](eng::Image& image) {
                                                                ++paints;
                                                                Pattern(image, i);
                                                            }));
        }
    }
    void TearDown() override {
        eng::DurableFile::RestoreSystemCalls();
        eng::SpriteLibrary::Clear();
    }

    std::unique_ptr<eng::SpritePixelCache> Cache() const {
        return std::make_unique<eng::SpritePixelCache>(dir / "cache", 7);
    }

    // Collects every sprite as a backend does between frames, checking each against the
    // picture its painter gives alone; returns how many came.
    int TakeAll(eng::SpriteLoader& loader) {
        int taken = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!loader.drained() && std::chrono::steady_clock::now() < until) {
            std::shared_ptr<const eng::Image> pixels;
            const eng::Sprite* s = loader.TakeReady(pixels);
            if (!s) {
                std::this_thread::yield();
                continue;
            }
            const int seed = std::stoi(s->name().substr(1));
            EXPECT_EQ(pixels->rgba, Alone(*s, seed).rgba) << s->name();
            ++taken;
        }
        return taken;
    }
    // Waits for the loader's writes (they go on after the last sprite is taken).
    static void AwaitWrites(const eng::SpriteLoader& loader, int count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (loader.report().written < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    TempDirectory dir;
    std::vector<const eng::Sprite*> sprites;
    std::atomic<int> paints{0};
};

// Every sprite comes once, with the pixels its painter gives alone, whether collected as it
// comes or asked for at once (painted here, or waited for).
TEST_F(SpriteLoaderTest, EverySpriteComesOnceWithItsOwnPixels) {
    eng::SpriteLoader loader;
    loader.Start(sprites, 2);
    for (int i : {kSprites - 1, 0, 20}) {
        const eng::Sprite& s = *sprites[static_cast<std::size_t>(i)];
        ASSERT_TRUE(loader.Pending(s));
        const std::shared_ptr<const eng::Image> pixels = loader.Take(s);
        ASSERT_TRUE(pixels) << s.name();
        EXPECT_EQ(pixels->rgba, Alone(s, i).rgba) << s.name();
        EXPECT_FALSE(loader.Pending(s));
        EXPECT_FALSE(loader.Take(s)) << "taken twice";
    }
    EXPECT_EQ(TakeAll(loader), kSprites - 3);
    EXPECT_EQ(paints.load(), kSprites);
    EXPECT_EQ(loader.report().painted, kSprites);
    EXPECT_FALSE(sprites[5]->painted()) << "the library's own sprite is left alone";
}

// A sprite replaced in the library after the work began is not the one begun.
TEST_F(SpriteLoaderTest, ASpriteMadeAgainIsNoLongerPending) {
    eng::SpriteLoader loader;
    loader.Start(sprites);
    const eng::Sprite& again = eng::SpriteLibrary::Register("s3", 4, 4, {0.5f, 0.5f}, 100.0f, {});
    EXPECT_EQ(&again, sprites[3]);
    EXPECT_FALSE(loader.Pending(again));
    EXPECT_FALSE(loader.Take(again));
    TakeAll(loader);
}

// The first start paints and keeps every sprite; the next one reads them all and paints none.
TEST_F(SpriteLoaderTest, AWarmCachePaintsNothing) {
    {
        eng::SpriteLoader cold;
        cold.UseCache(Cache());
        cold.Start(sprites);
        EXPECT_EQ(TakeAll(cold), kSprites);
        AwaitWrites(cold, kSprites);
        EXPECT_EQ(cold.report().written, kSprites);
    }
    paints = 0;
    eng::SpriteLoader warm;
    warm.UseCache(Cache());
    warm.Start(sprites);
    EXPECT_EQ(TakeAll(warm), kSprites);
    EXPECT_EQ(paints.load(), 0);
    EXPECT_EQ(warm.report().fromCache, kSprites);
}

// A damaged or stale file costs its sprite a repaint and one log line; the others still come
// from the cache, and the repainted one is written again.
TEST_F(SpriteLoaderTest, ABadFileIsLoggedAndItsSpritePaintedAgain) {
    const eng::SpritePixelCache files(dir / "cache", 7);
    {
        eng::SpriteLoader cold;
        cold.UseCache(Cache());
        cold.Start(sprites);
        TakeAll(cold);
        AwaitWrites(cold, kSprites);
    }
    const std::string cut = files.PathOf(*sprites[4]);
    Bytes bytes = TempDirectory::Contents(cut);
    bytes.resize(bytes.size() / 2);
    TempDirectory::Put(cut, bytes);
    TempDirectory::Put(files.PathOf(*sprites[9]),
                       eng::SpritePixelCache::Encode(Alone(*sprites[9], 9), 1));
    paints = 0;
    ::testing::internal::CaptureStderr();
    {
        eng::SpriteLoader warm;
        warm.UseCache(Cache());
        warm.Start(sprites);
        EXPECT_EQ(TakeAll(warm), kSprites);
        AwaitWrites(warm, 2);
        EXPECT_EQ(warm.report().fromCache, kSprites - 2);
        EXPECT_EQ(warm.report().written, 2);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(paints.load(), 2);
    EXPECT_NE(log.find("[warning] sprite cache: " + cut), std::string::npos) << log;
    EXPECT_NE(log.find("s9.pixels made for other art"), std::string::npos) << log;
    EXPECT_EQ(files.Load(*sprites[4]).outcome, eng::SpritePixelCache::Outcome::Read);
}

// A cache that cannot be used, or a disk that fills up, loses no sprite: each is painted and
// the trouble is said once.
TEST_F(SpriteLoaderTest, AnUnusableCacheOrAFullDiskOnlyCostsPainting) {
    TempDirectory::Put(dir / "cache", {1});  // a file where the folder should be
    ::testing::internal::CaptureStderr();
    {
        eng::SpriteLoader loader;
        loader.UseCache(Cache());
        loader.Start(sprites);
        EXPECT_EQ(TakeAll(loader), kSprites);
        EXPECT_EQ(loader.report().written, 0);
    }
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("every sprite is painted and none kept"), std::string::npos) << log;
    std::filesystem::remove(dir / "cache");

    eng::DurableFile::calls.createUnique = [](char*, int) {
        errno = ENOSPC;
        return -1;
    };
    ::testing::internal::CaptureStderr();
    {
        eng::SpriteLoader loader;
        loader.UseCache(Cache());
        loader.Start(sprites);
        EXPECT_EQ(TakeAll(loader), kSprites);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!loader.report().writingStopped && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(loader.report().writingStopped);
    }
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(paints.load(), 2 * kSprites);
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
    EXPECT_NE(log.find("no more sprites are kept this run"), std::string::npos) << log;
}

// Held back, the workers paint only the urgent sprites and read the others from the cache; a
// sprite asked for meanwhile is not kept waiting, and the rest come once painting is let go on.
TEST_F(SpriteLoaderTest, HeldBackPaintingReadsTheCacheAndGivesWayToATake) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "no workers here: Start makes every sprite itself";
    {
        eng::SpriteLoader cold;
        cold.UseCache(Cache());
        cold.PruneWhenDone();
        cold.Start(sprites);
        TakeAll(cold);
        cold.Finish();
    }
    const eng::SpritePixelCache files(dir / "cache", 7);
    std::filesystem::remove(files.PathOf(*sprites[0]));
    for (int i = 20; i < kSprites; ++i)
        std::filesystem::remove(files.PathOf(*sprites[static_cast<std::size_t>(i)]));
    paints = 0;
    eng::SpriteLoader warm;
    warm.UseCache(Cache());
    warm.HoldPainting();
    warm.Start(sprites, 2);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (warm.report().fromCache + warm.report().painted < 20 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(warm.report().fromCache, 19);
    EXPECT_EQ(paints.load(), 1) << "only the urgent one without a file is painted";

    const std::shared_ptr<const eng::Image> needed = warm.Take(*sprites[30]);
    ASSERT_TRUE(needed);
    EXPECT_EQ(needed->rgba, Alone(*sprites[30], 30).rgba);
    EXPECT_EQ(TakeAll(warm), kSprites - 1);
    EXPECT_EQ(paints.load(), 21);
}

// Painted pictures wait for their write only up to the limit (one bigger than it alone), and
// every one is still written whole.
TEST_F(SpriteLoaderTest, PicturesWaitingForTheirWriteStayUnderTheLimit) {
    std::size_t largest = 0, all = 0;
    for (const eng::Sprite* s : sprites) {
        const std::size_t bytes = static_cast<std::size_t>(s->widthPx() * s->heightPx() * 4);
        largest = std::max(largest, bytes);
        all += bytes;
    }
    for (const std::size_t limit : {std::size_t{1}, largest, all / 4}) {
        std::filesystem::remove_all(dir / "cache");
        eng::SpriteLoader cold;
        cold.UseCache(Cache());
        cold.LimitUnwritten(limit);
        cold.Start(sprites);
        EXPECT_EQ(TakeAll(cold), kSprites) << limit;
        cold.Finish();
        EXPECT_EQ(cold.report().written, kSprites) << limit;
        EXPECT_LE(cold.report().mostUnwrittenBytes, std::max(limit, largest)) << limit;
        const eng::SpritePixelCache files(dir / "cache", 7);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const eng::SpritePixelCache::Loaded loaded = files.Load(*sprites[i]);
            ASSERT_EQ(loaded.outcome, eng::SpritePixelCache::Outcome::Read) << loaded.why;
            EXPECT_EQ(loaded.image.rgba, Alone(*sprites[i], static_cast<int>(i)).rgba);
        }
    }
}

// Once every sprite is in, the cache holds only the files of the sprites begun: a sprite that
// is gone loses its file, and so does an unusable one that could not be written again; other
// files and the temporaries of writes under way are left alone, and a file that cannot be
// removed is only logged.
TEST_F(SpriteLoaderTest, OnceAllAreInTheStaleFilesGo) {
    const eng::SpritePixelCache files(dir / "cache", 7);
    {
        eng::SpriteLoader cold;
        cold.UseCache(Cache());
        cold.Start(sprites);
        TakeAll(cold);
        cold.Finish();
    }
    const std::filesystem::path cache = dir / "cache";
    const struct {
        const char* what;
        bool prune;
    } cases[] = {{"a loader told that its sprites are all there are", true},
                 {"a loader for some sprites only", false}};
    for (const auto& c : cases) {
        TempDirectory::Put(cache / "gone.pixels", {1, 2, 3});
        TempDirectory::Put(cache / "s3.pixels.tmp-abcdef", {1});
        TempDirectory::Put(cache / "notes.txt", {1});
        std::filesystem::create_directories(cache / "stuck.pixels" / "inside");
        ::testing::internal::CaptureStderr();
        {
            eng::SpriteLoader warm;
            warm.UseCache(Cache());
            if (c.prune) warm.PruneWhenDone();
            warm.Start(sprites);
            EXPECT_EQ(TakeAll(warm), kSprites) << c.what;
            warm.Finish();
            EXPECT_EQ(warm.report().pruned, c.prune ? 1 : 0) << c.what;
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::filesystem::exists(cache / "gone.pixels"), !c.prune) << c.what;
        for (const eng::Sprite* s : sprites)
            EXPECT_TRUE(std::filesystem::exists(files.PathOf(*s))) << c.what << " " << s->name();
        EXPECT_TRUE(std::filesystem::exists(cache / "s3.pixels.tmp-abcdef")) << c.what;
        EXPECT_TRUE(std::filesystem::exists(cache / "notes.txt")) << c.what;
        EXPECT_TRUE(std::filesystem::exists(cache / "stuck.pixels")) << c.what;
        EXPECT_EQ(log.find("1 stale files removed, 1 could not be (" +
                           (cache / "stuck.pixels").string()) != std::string::npos,
                  c.prune)
            << c.what << ": " << log;
    }

    // A file made for other art, on a disk that is full: its sprite is painted, cannot be
    // written again, and the useless file goes too.
    std::filesystem::remove_all(cache / "stuck.pixels");
    std::filesystem::remove(cache / "gone.pixels");
    TempDirectory::Put(files.PathOf(*sprites[9]),
                       eng::SpritePixelCache::Encode(Alone(*sprites[9], 9), 1));
    eng::DurableFile::calls.createUnique = [](char*, int) {
        errno = ENOSPC;
        return -1;
    };
    ::testing::internal::CaptureStderr();
    {
        eng::SpriteLoader full;
        full.UseCache(Cache());
        full.PruneWhenDone();
        full.Start(sprites);
        EXPECT_EQ(TakeAll(full), kSprites);
        full.Finish();
        EXPECT_EQ(full.report().pruned, 1);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(files.PathOf(*sprites[9]))) << log;
    EXPECT_TRUE(std::filesystem::exists(files.PathOf(*sprites[8]))) << log;
}

}  // namespace
