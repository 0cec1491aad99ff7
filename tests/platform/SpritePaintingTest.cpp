#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/SpriteLibrary.h"

namespace {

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

// Painting on every core gives each sprite the pixels its painter gives alone; a released
// image is painted again, the same, when it is asked for.
TEST(SpritePaintingTest, PaintAllMatchesPaintingOneByOneAndReleasedImagesComeBack) {
    eng::SpriteLibrary::Clear();
    std::vector<const eng::Sprite*> sprites;
    for (int i = 0; i < 40; ++i)
        sprites.push_back(&eng::SpriteLibrary::Register(
            "s" + std::to_string(i), 16 + i * 5, 8 + i * 3, {0.5f, 0.5f}, 100.0f,
            [i](eng::Image& image) { Pattern(image, i); }));
    eng::SpriteLibrary::PaintAll();
    for (int i = 0; i < 40; ++i) {
        const eng::Sprite& s = *sprites[static_cast<std::size_t>(i)];
        ASSERT_TRUE(s.painted()) << s.name();
        eng::Image alone(s.widthPx(), s.heightPx());
        Pattern(alone, i);
        EXPECT_EQ(s.image().rgba, alone.rgba) << s.name();
        s.ReleaseImage();
        EXPECT_FALSE(s.painted());
        EXPECT_TRUE(s.image().rgba == alone.rgba) << s.name() << " painted again";
    }
    eng::SpriteLibrary::Clear();
}

}  // namespace
