#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/GeometryBatch.h"

namespace {

constexpr int kSide = 64;

// A batch drawing on a surface of its own through SDL's software renderer (no window).
class GeometryBatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // The red level of a pixel.
    int Red(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return row[x * 4];
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The interface hands plain rectangles over as fans from whichever corner; each is filled once,
// blended, over exactly its pixels, whatever corner it starts from.
TEST_F(GeometryBatchTest, PlainFanFromAnyCornerBlendsOnceOverItsRectangle) {
    const SDL_Color half{255, 0, 0, 128};
    const SDL_FPoint corners[4] = {{8, 40}, {40, 40}, {40, 8}, {8, 8}};  // bottom-left first
    for (int start = 0; start < 4; ++start) {
        SCOPED_TRACE(start);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Vertex fan[4];
        for (int i = 0; i < 4; ++i) fan[i] = SDL_Vertex{corners[(start + i) % 4], half, {0, 0}};
        eng::GeometryBatch batch(64);
        batch.AddFan(renderer, nullptr, SDL_BLENDMODE_BLEND, fan, 4);
        batch.Flush(renderer);
        SDL_RenderFlush(renderer);
        int inside = 0, outside = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const bool in = x >= 8 && x < 40 && y >= 8 && y < 40;
                const int red = Red(x, y);
                if (in) {
                    EXPECT_NEAR(red, 128, 1) << x << "," << y;
                    ++inside;
                } else if (red != 0) {
                    ++outside;
                }
            }
        EXPECT_EQ(inside, 32 * 32);
        EXPECT_EQ(outside, 0);
    }
}

// A fan that is no rectangle (a kite) keeps its shape: the point and the far corner are
// covered, the rectangle's corners are not.
TEST_F(GeometryBatchTest, PlainFanOfAnotherShapeKeepsItsShape) {
    const SDL_Color red{255, 0, 0, 255};
    const SDL_Vertex kite[4] = {{{32, 4}, red, {0, 0}},
                                {{60, 32}, red, {0, 0}},
                                {{32, 60}, red, {0, 0}},
                                {{4, 32}, red, {0, 0}}};
    eng::GeometryBatch batch(64);
    batch.AddFan(renderer, nullptr, SDL_BLENDMODE_BLEND, kite, 4);
    batch.Flush(renderer);
    SDL_RenderFlush(renderer);
    EXPECT_EQ(Red(32, 32), 255);
    EXPECT_EQ(Red(32, 8), 255);
    EXPECT_EQ(Red(56, 32), 255);
    EXPECT_EQ(Red(8, 8), 0);
    EXPECT_EQ(Red(56, 56), 0);
}

}  // namespace
