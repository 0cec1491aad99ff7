#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Image.h"
#include "platform/sdl/GlyphAtlas.h"
#include "tests/sdl/OffscreenScene.h"

namespace {

class GlyphAtlasTest : public OffscreenScene {
  protected:
    // The atlas cell of the glyph drawn at the top left of a cleared frame, read back.
    std::vector<std::uint8_t> Picture(eng::GlyphAtlas& atlas, const SDL_Rect& cell) {
        SDL_Renderer* renderer = backend->renderer();
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect at{0, 0, cell.w, cell.h};
        SDL_RenderCopy(renderer, atlas.texture(), &cell, &at);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(cell.w) * cell.h * 4);
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_RGBA32, pixels.data(), cell.w * 4);
        return pixels;
    }
    static int Height(const eng::GlyphAtlas& atlas) {
        int h = 0;
        SDL_QueryTexture(atlas.texture(), nullptr, nullptr, nullptr, &h);
        return h;
    }
};

// The atlas starts small and grows as big glyphs fill it: what was drawn stays where it was,
// with the same picture, and the texts laid out before need no new layout.
TEST_F(GlyphAtlasTest, GrowsKeepingEveryGlyphInPlace) {
    eng::GlyphAtlas atlas(backend->renderer());
    const int small = atlas.Font(eng::GlyphAtlas::kBold, 40);
    if (small < 0) GTEST_SKIP() << "no DejaVu fonts on this machine";
    const eng::GlyphAtlas::Glyph first = atlas.GetGlyph(small, 'A');
    ASSERT_TRUE(first.drawn);
    const int startHeight = Height(atlas);
    const std::vector<std::uint8_t> before = Picture(atlas, first.cell);
    const unsigned generation = atlas.generation();

    const int big = atlas.Font(eng::GlyphAtlas::kRegular, 300);
    for (std::uint32_t c = 'B'; c <= 'Z'; ++c) atlas.GetGlyph(big, c);

    EXPECT_GT(Height(atlas), startHeight);
    EXPECT_EQ(atlas.generation(), generation);
    const eng::GlyphAtlas::Glyph& again = atlas.GetGlyph(small, 'A');
    EXPECT_EQ(again.cell.x, first.cell.x);
    EXPECT_EQ(again.cell.y, first.cell.y);
    EXPECT_EQ(Picture(atlas, again.cell), before);
}

}  // namespace
