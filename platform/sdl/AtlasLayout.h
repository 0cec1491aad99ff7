#pragma once

#include <vector>

namespace eng {

// Where pictures go in atlas pages: shelves filled left to right, the tallest pictures first,
// each picture with a border of `border` pixels all round it (the picture's edge repeated, so
// that filtering at its edge sees what it would at a texture's edge). A picture too large for
// a page gets none. Pages are as wide and as high as what they hold.
struct AtlasLayout {
    struct Size {
        int width = 0, height = 0;
    };
    struct Place {
        int page = -1;     // -1: not in a page
        int x = 0, y = 0;  // the picture's top left pixel, inside its border
    };

    std::vector<Place> places;  // one for each size, in the order given
    std::vector<Size> pages;

    static AtlasLayout Pack(const std::vector<Size>& sizes, int pageSide, int border);
};

}  // namespace eng
