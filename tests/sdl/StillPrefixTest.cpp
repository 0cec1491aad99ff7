#include "platform/sdl/StillPrefix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using eng::StillPrefix;

constexpr int kSettle = 3;

// Items are the addresses of `objects`; a frame gives each listed item the look beside it.
struct Item {
    int object;
    std::uint64_t look;
};

class StillPrefixTest : public ::testing::Test {
  protected:
    // Draws one frame of these items and returns the still run's length.
    std::size_t Frame(const std::vector<Item>& items) {
        prefix.Begin();
        for (const Item& item : items) prefix.Add(&objects[item.object], item.look);
        return prefix.length();
    }
    std::size_t Frames(int count, const std::vector<Item>& items) {
        std::size_t length = 0;
        for (int i = 0; i < count; ++i) length = Frame(items);
        return length;
    }

    int objects[8] = {};
    StillPrefix prefix{kSettle, 4};
};

TEST_F(StillPrefixTest, ItemsJoinAfterSettlingAndTheRunEndsAtTheFirstThatMoves) {
    const std::vector<Item> room = {{0, 1}, {1, 1}, {2, 1}};
    EXPECT_EQ(Frames(kSettle, room), 0u) << "not yet settled";
    EXPECT_EQ(Frame(room), 3u);
    const std::uint64_t key = prefix.key();
    EXPECT_EQ(Frame(room), 3u);
    EXPECT_EQ(prefix.key(), key) << "the same picture keeps its key";

    // The middle one moves every frame: the run ends before it, whatever follows.
    for (std::uint64_t look = 2; look < 10; ++look)
        EXPECT_EQ(Frame({{0, 1}, {1, look}, {2, 1}}), 1u);
    // Once it rests again it settles like a new one.
    EXPECT_EQ(Frames(kSettle, {{0, 1}, {1, 5}, {2, 1}}), 1u);
    EXPECT_EQ(Frame({{0, 1}, {1, 5}, {2, 1}}), 3u);
    EXPECT_NE(prefix.key(), key) << "a different look, a different picture";
}

TEST_F(StillPrefixTest, AppearingAndVanishingItems) {
    struct Case {
        const char* what;
        std::vector<Item> next;  // after {0, 1, 2, 3} have settled
        std::size_t length;
        bool sameKey;
    };
    const Case cases[] = {
        {"one appears in the middle: the run ends before it",
         {{0, 1}, {1, 1}, {5, 1}, {2, 1}},
         2,
         false},
        {"one goes from the middle: the rest stay still, the picture changes",
         {{0, 1}, {1, 1}, {3, 1}},
         3,
         false},
        {"the first goes", {{1, 1}, {2, 1}, {3, 1}}, 3, false},
        {"two swap places: the first is found a step on, the other is new",
         {{0, 1}, {2, 1}, {1, 1}, {3, 1}},
         2,
         false},
        {"nothing changes", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 4, true},
    };
    const std::vector<Item> settled = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    for (const Case& c : cases) {
        Frames(kSettle + 1, {});  // forget everything
        ASSERT_EQ(Frames(kSettle + 1, settled), 4u) << c.what;
        const std::uint64_t key = prefix.key();
        EXPECT_EQ(Frame(c.next), c.length) << c.what;
        EXPECT_EQ(prefix.key() == key, c.sameKey) << c.what;
    }
}

TEST_F(StillPrefixTest, FollowsNoMoreThanItsCapacity) {
    const std::vector<Item> many = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    EXPECT_EQ(Frames(kSettle + 1, many), 4u);
}

TEST(StillPrefixMix, EveryInputBitCounts) {
    const std::uint64_t h = StillPrefix::Mix(1, 0);
    for (int bit = 0; bit < 64; ++bit)
        EXPECT_NE(StillPrefix::Mix(1, std::uint64_t{1} << bit), h) << bit;
    EXPECT_NE(StillPrefix::Mix(StillPrefix::Mix(7, 1), 2),
              StillPrefix::Mix(StillPrefix::Mix(7, 2), 1))
        << "order matters";
}

}  // namespace
