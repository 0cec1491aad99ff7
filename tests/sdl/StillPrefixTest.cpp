#include "platform/sdl/StillPrefix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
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
    // Draws one frame of these items and tells which are still: "s" still, "-" not.
    std::string Frame(const std::vector<Item>& items) {
        prefix.Begin();
        std::string still;
        for (const Item& item : items)
            still += prefix.Add(&objects[item.object], item.look) ? 's' : '-';
        return still;
    }
    std::string Frames(int count, const std::vector<Item>& items) {
        std::string still;
        for (int i = 0; i < count; ++i) still = Frame(items);
        return still;
    }

    int objects[8] = {};
    StillPrefix prefix{kSettle, 4};
};

TEST_F(StillPrefixTest, ItemsSettleAndOneThatMovesStartsAgain) {
    const std::vector<Item> room = {{0, 1}, {1, 1}, {2, 1}};
    EXPECT_EQ(Frames(kSettle, room), "---") << "not yet settled";
    EXPECT_EQ(Frame(room), "sss");
    // The middle one moves every frame; the others stay still.
    for (std::uint64_t look = 2; look < 10; ++look)
        EXPECT_EQ(Frame({{0, 1}, {1, look}, {2, 1}}), "s-s");
    // Once it rests again it settles like a new one.
    EXPECT_EQ(Frames(kSettle, {{0, 1}, {1, 5}, {2, 1}}), "s-s");
    EXPECT_EQ(Frame({{0, 1}, {1, 5}, {2, 1}}), "sss");
}

TEST_F(StillPrefixTest, AppearingAndVanishingItems) {
    struct Case {
        const char* what;
        std::vector<Item> next;  // after {0, 1, 2, 3} have settled
        std::string still;
    };
    const Case cases[] = {
        {"one appears in the middle", {{0, 1}, {1, 1}, {5, 1}, {2, 1}}, "ss-s"},
        {"one goes from the middle", {{0, 1}, {1, 1}, {3, 1}}, "sss"},
        {"the first goes", {{1, 1}, {2, 1}, {3, 1}}, "sss"},
        {"two swap places: the first is found a step on, the other is new",
         {{0, 1}, {2, 1}, {1, 1}, {3, 1}},
         "ss-s"},
        {"nothing changes", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, "ssss"},
    };
    const std::vector<Item> settled = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    for (const Case& c : cases) {
        Frames(kSettle + 1, {});  // forget everything
        ASSERT_EQ(Frames(kSettle + 1, settled), "ssss") << c.what;
        EXPECT_EQ(Frame(c.next), c.still) << c.what;
    }
}

TEST_F(StillPrefixTest, FollowsNoMoreThanItsCapacity) {
    const std::vector<Item> many = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    EXPECT_EQ(Frames(kSettle + 1, many), "ssss--");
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
