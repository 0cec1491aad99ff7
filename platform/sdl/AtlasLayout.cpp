/*
 * Plans positions only: it sorts indices rather than the pictures, then walks them once, keeping
 * just the last page's lowest shelf open.
 */
#include "platform/sdl/AtlasLayout.h"

#include <algorithm>
#include <numeric>

namespace eng {

AtlasLayout AtlasLayout::Pack(const std::vector<Size>& sizes, int pageSide, int border) {
    AtlasLayout layout;
    layout.places.resize(sizes.size());
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    int x = 0, y = 0, shelf = 0;  // the open shelf's next place and height, in the last page
    for (std::size_t i : order) {
        const int w = sizes[i].width + 2 * border, h = sizes[i].height + 2 * border;
        // A skipped picture keeps page -1. Whatever passes fits an empty page, border included, so
        // opening a page is enough to place it.
        if (sizes[i].width <= 0 || sizes[i].height <= 0 || w > pageSide || h > pageSide) continue;
        // With pageSide 64 and border 1, three 30x30 pictures take 32 pixels each: the first two
        // go at x 1 and 33, and the third starts a shelf at y 32, so its place is (1, 33).
        if (!layout.pages.empty() && x + w > pageSide) {  // the next shelf
            y += shelf;
            x = shelf = 0;
        }
        if (layout.pages.empty() || y + h > pageSide) {  // the next page
            layout.pages.push_back({});
            x = y = shelf = 0;
        }
        layout.places[i] = Place{static_cast<int>(layout.pages.size()) - 1, x + border, y + border};
        x += w;
        shelf = std::max(shelf, h);
        Size& page = layout.pages.back();
        page.width = std::max(page.width, x);
        page.height = std::max(page.height, y + shelf);
    }
    return layout;
}

}  // namespace eng
