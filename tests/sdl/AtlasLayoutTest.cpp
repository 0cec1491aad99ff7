/*
 * Checks that pictures of given sizes are packed onto atlas pages without overlap or wasted edge.
 * A table of size lists goes through AtlasLayout::Pack, ExpectSound tests the geometry of the
 * result, and the test then compares the number of pages and which pictures were left out. A
 * picture without a place has a negative page.
 */
#include "platform/sdl/AtlasLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using eng::AtlasLayout;
using Size = AtlasLayout::Size;

constexpr int kSide = 256;
constexpr int kBorder = 1;

// Every placed picture lies with its border inside its page, no two bordered pictures overlap,
// and each page is exactly as large as what it holds.
void ExpectSound(const std::vector<Size>& sizes, const AtlasLayout& layout, const char* what) {
    ASSERT_EQ(layout.places.size(), sizes.size()) << what;
    // The furthest right and bottom edge reached on each page, border included, gathered in the
    // loop and compared with the page sizes at the end.
    std::vector<Size> extent(layout.pages.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const AtlasLayout::Place& a = layout.places[i];
        if (a.page < 0) continue;
        ASSERT_LT(a.page, static_cast<int>(layout.pages.size())) << what;
        const Size& page = layout.pages[a.page];
        EXPECT_GE(a.x - kBorder, 0) << what << " #" << i;
        EXPECT_GE(a.y - kBorder, 0) << what << " #" << i;
        EXPECT_LE(a.x + sizes[i].width + kBorder, page.width) << what << " #" << i;
        EXPECT_LE(a.y + sizes[i].height + kBorder, page.height) << what << " #" << i;
        EXPECT_LE(page.width, kSide) << what;
        EXPECT_LE(page.height, kSide) << what;
        extent[a.page].width = std::max(extent[a.page].width, a.x + sizes[i].width + kBorder);
        extent[a.page].height = std::max(extent[a.page].height, a.y + sizes[i].height + kBorder);
        for (std::size_t j = 0; j < i; ++j) {
            const AtlasLayout::Place& b = layout.places[j];
            if (b.page != a.page) continue;
            // Two boxes are apart if one ends before the other begins on either axis. Both borders
            // count: a picture 30 wide at x = 1 ends at 32 with its border, so a neighbour to its
            // right starts at 33 or later.
            const bool apart = a.x + sizes[i].width + kBorder <= b.x - kBorder ||
                               b.x + sizes[j].width + kBorder <= a.x - kBorder ||
                               a.y + sizes[i].height + kBorder <= b.y - kBorder ||
                               b.y + sizes[j].height + kBorder <= a.y - kBorder;
            EXPECT_TRUE(apart) << what << ": #" << i << " overlaps #" << j;
        }
    }
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        EXPECT_EQ(layout.pages[p].width, extent[p].width) << what << " page " << p;
        EXPECT_EQ(layout.pages[p].height, extent[p].height) << what << " page " << p;
    }
}

TEST(AtlasLayoutTest, PacksPicturesApartInsideTightPages) {
    struct Case {
        const char* what;
        std::vector<Size> sizes;
        int pages;
        std::vector<int> unplaced;  // which pictures get no page
    };
    std::vector<Size> many;
    // Widths run from 10 to 64 and heights from 8 to 52, and as 7 and 5 share no factor, the 30
    // pairs are all different.
    for (int i = 0; i < 30; ++i) many.push_back({10 + i % 7 * 9, 8 + i % 5 * 11});
    // The border decides the edge cases: 254 + 2 = 256 just fits a page, while 255 + 2 = 257 does
    // not. Three pictures 100 wide need 3 * 102 = 306, so the third wraps. Two of 200 cannot share
    // a page, but the one of 50 fits beside the first, 202 + 52 = 254.
    const Case cases[] = {
        {"nothing", {}, 0, {}},
        {"one picture: a page just its size with the border", {{30, 20}}, 1, {}},
        {"mixed sizes in one page", {{40, 10}, {60, 60}, {20, 30}, {100, 12}, {5, 5}}, 1, {}},
        {"a row wider than a page wraps to the next shelf",
         {{100, 20}, {100, 20}, {100, 20}},
         1,
         {}},
        {"more than a page holds goes on to another", {{200, 200}, {200, 200}, {50, 50}}, 2, {}},
        {"too wide or too high with its border, or empty: no page",
         {{255, 10}, {254, 254}, {10, 300}, {0, 5}, {7, 0}},
         1,
         {0, 2, 3, 4}},
        {"many small ones", many, 1, {}},
    };
    for (const Case& c : cases) {
        const AtlasLayout layout = AtlasLayout::Pack(c.sizes, kSide, kBorder);
        ExpectSound(c.sizes, layout, c.what);
        EXPECT_EQ(static_cast<int>(layout.pages.size()), c.pages) << c.what;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const bool unplaced = std::find(c.unplaced.begin(), c.unplaced.end(),
                                            static_cast<int>(i)) != c.unplaced.end();
            EXPECT_EQ(layout.places[i].page < 0, unplaced) << c.what << " #" << i;
        }
    }
}

}  // namespace
