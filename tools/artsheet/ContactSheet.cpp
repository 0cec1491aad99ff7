/*
 * Builds a sheet of sprites in two passes. The first flows them into rows from left to right and
 * records a Cell for each, because the picture's height is known only after the last row. The
 * second paints the ground and title, then for each cell the checker, the sprite over it and the
 * label below. Text goes through LabelFont and pictures through Blitter.
 */
#include "tools/artsheet/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "tools/artsheet/Blitter.h"
#include "tools/artsheet/LabelFont.h"

namespace {

constexpr int kPad = 16;
constexpr int kLabel = 26;
constexpr int kTitle = 44;
constexpr int kMaxSide = 560;

// Small sprites are shown twice as large; large ones shrink to fit a cell.
float DisplayScale(const eng::Sprite& s) {
    // The longer side decides: 72 pixels show as 144, 73 stay 73, and 1120 shrink by half to 560.
    const int side = std::max(s.widthPx(), s.heightPx());
    if (side <= 72) return 2.0f;
    return std::min(1.0f, static_cast<float>(kMaxSide) / static_cast<float>(side));
}

}  // namespace

ContactSheet::Theme ContactSheet::Dark() {
    return {eng::Color::Hex(0x15181d), eng::Color::Hex(0x262b33), eng::Color::Hex(0x323843),
            eng::Color::Hex(0xe8edf2)};
}

ContactSheet::Theme ContactSheet::Light() {
    return {eng::Color::Hex(0xf6f6f6), eng::Color::Hex(0xdedede), eng::Color::Hex(0xffffff),
            eng::Color::Hex(0x1b2330)};
}

eng::Image ContactSheet::Compose(const std::string& title,
                                 const std::vector<const eng::Sprite*>& sprites,
                                 const LabelFont& font, const Theme& theme, int width) {
    struct Cell {
        // Borrowed from the caller's list, so the sprites must live until painting is done.
        const eng::Sprite* sprite;
        int x, y, w, h;  // the picture's box
        float scale;
        std::string label;
    };
    std::vector<Cell> cells;
    int x = kPad, y = kTitle, rowHeight = 0;
    for (const eng::Sprite* s : sprites) {
        const float scale = DisplayScale(*s);
        const int w = static_cast<int>(std::ceil(s->widthPx() * scale));
        const int h = static_cast<int>(std::ceil(s->heightPx() * scale));
        std::string label =
            s->name() + "  " + std::to_string(s->widthPx()) + "x" + std::to_string(s->heightPx());
        // A cell is as wide as the wider of picture and label, so a long name under a small sprite
        // does not run into its neighbour.
        const int cellW = std::max(w, font.Width(label)) + kPad;
        // The second test lets a cell wider than the sheet stay first in its row instead of
        // leaving an empty row above it.
        if (x + cellW > width && x > kPad) {
            x = kPad;
            y += rowHeight + kLabel + kPad;
            rowHeight = 0;
        }
        cells.push_back({s, x, y, w, h, scale, std::move(label)});
        x += cellW;
        rowHeight = std::max(rowHeight, h);
    }
    // Adds the last row, which the loop has not yet counted into y. With no sprites the height is
    // 44 + 0 + 26 + 16 = 86.
    eng::Image sheet(width, y + rowHeight + kLabel + kPad);
    Blitter::Fill(sheet, 0, 0, sheet.width, sheet.height, theme.ground);
    font.Write(sheet, title, kPad, 8, theme.text, false);
    for (const Cell& c : cells) {
        Blitter::Checker(sheet, c.x, c.y, c.w, c.h, 12, theme.checkerA, theme.checkerB);
        Blitter::Placement place;
        place.at = {static_cast<float>(c.x), static_cast<float>(c.y)};
        place.scale = c.scale;
        Blitter::Draw(sheet, c.sprite->image(), place);
        font.Write(sheet, c.label, c.x, c.y + c.h + 4, theme.text, false);
    }
    return sheet;
}
