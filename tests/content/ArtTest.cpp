/*
 * Checks the drawn artwork at three levels: the registered sprites, the distance functions of the
 * shapes they are built from, and the canvas that turns distances into pixels. The sprite tests go
 * through the library, which paints an image when it is first asked for. The shape tests compare
 * distances with values worked out by hand or by brute force, and the canvas tests compare pixels
 * with the coverage those distances imply. Distances are negative inside a shape, zero on its edge
 * and positive outside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/SceneParts.h"
#include "content/art/Canvas.h"
#include "content/art/Rng.h"
#include "content/art/Shape.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteLibrary.h"

namespace {

using art::Shape;
using eng::Vec2;

// Has to name each registered sprite exactly once. The first test looks up every entry and then
// compares the two counts, so a sprite added to the game without an entry here fails it.
const char* const kCatalogue[] = {
    "room.backwall",
    "room.floor",
    "room.outerwall",
    "room.crack1",
    "room.crack2",
    "room.crack3",
    "room.outside",
    "room.escapemask",
    "room.catwalk",
    "room.chamber",
    "room.glass",
    "room.glass.broken",
    "room.glassshard",
    "room.glass.crack1",
    "room.glass.crack2",
    "room.lamp",
    "room.hazard",
    "room.puddle",
    "room.wire",
    "room.securitycam",
    "room.smasher",
    "room.console",
    "player.torso",
    "player.head",
    "player.hair",
    "player.arm.upper",
    "player.arm.lower",
    "player.hand",
    "player.leg",
    "player.shoe",
    "weapon.pistol",
    "weapon.rifle",
    "weapon.shotgun",
    "weapon.flamethrower",
    "weapon.grenade",
    "enemy.body",
    "enemy.spikes",
    "enemy.eyes",
    "enemy.mouth",
    "enemy.leg",
    "enemyusd.body",
    "enemyusd.spikes",
    "enemyusd.arm",
    "enemyusd.leg",
    "fx.soft",
    "fx.spark",
    "fx.droplet",
    "fx.bloodsplat",
    "fx.ash",
    "fx.smoke",
    "fx.flame",
    "fx.muzzle",
    "fx.glow",
    "fx.laserdot",
    "fx.shard",
    "ui.heart",
    "ui.heart.empty",
    "ui.grenade",
    "ui.ammo",
    "ui.button.fire",
    "ui.button.reload",
    "ui.button.use",
    "ui.slider.track",
    "ui.slider.handle",
    "ui.panel",
    "ui.button",
    "ui.pause",
    "ui.coin",
    "ui.badge",
    "ui.logo",
    "ui.booster.extraLife",
    "ui.booster.moreAmmo",
    "ui.booster.fastReload",
    "ui.booster.betterLuck",
    "ui.booster.laserSight",
    "ui.badge.score",
    "ui.badge.kills",
    "ui.badge.oneshots",
    "ui.badge.closecalls",
    "ui.badge.accuracy",
    "ui.badge.killstreaks",
    "ui.badge.selector",
};

// Opacity from 0 to 1, read from the fourth byte of the pixel.
float Alpha(const eng::Image& image, int x, int y) {
    return image.Pixel(x, y)[3] / 255.0f;
}
// Weighted brightness; the weights add up to 1, so white gives 1, black 0 and pure green 0.59.
// Alpha is not taken into account.
float Luma(const eng::Image& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
}

class ArtCatalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        // Leftovers from another test would upset the comparison of counts.
        eng::SpriteLibrary::Clear();
        content::RegisterSprites();
    }
    void TearDown() override { eng::SpriteLibrary::Clear(); }
};

TEST_F(ArtCatalogue, EveryNameIsRegisteredWithASizeAndTheWholeSetFitsInMemory) {
    std::size_t bytes = 0;
    for (const char* name : kCatalogue) {
        const eng::Sprite* sprite = eng::SpriteLibrary::Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->widthPx(), 0) << name;
        EXPECT_GT(sprite->heightPx(), 0) << name;
        EXPECT_FALSE(sprite->painted()) << name << " is painted only when first drawn";
        // Four bytes per pixel: a 512 by 512 sprite adds 1 MiB towards the limit of 60 MiB. Sizes
        // are known without painting, so this sum costs no drawing.
        bytes += static_cast<std::size_t>(sprite->widthPx()) * sprite->heightPx() * 4;
    }
    EXPECT_EQ(eng::SpriteLibrary::all().size(), std::size(kCatalogue));
    EXPECT_LT(bytes, 60u << 20);
}

TEST_F(ArtCatalogue, EverySpritePaintsSomethingVisible) {
    for (const char* name : kCatalogue) {
        const eng::Image& image = eng::SpriteLibrary::Get(name).image();
        ASSERT_FALSE(image.empty()) << name;
        int visible = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) visible += image.Pixel(x, y)[3] > 0;
        // More than a fiftieth of the pixels: a 100 by 100 image needs at least 201 that are not
        // fully transparent.
        EXPECT_GT(visible, image.width * image.height / 50) << name;
    }
}

// Across the middle row of an outlined sprite, the first solid pixel is the dark outline and
// the middle is the light fill.
TEST_F(ArtCatalogue, OutlinedSpritesHaveADarkEdgeAroundALightFill) {
    for (const char* name : {"enemy.body", "enemyusd.body", "ui.button"}) {
        const eng::Image& image = eng::SpriteLibrary::Get(name).image();
        const int y = image.height / 2;
        int x = 0;
        while (x < image.width && Alpha(image, x, y) < 0.9f) ++x;
        // Also protects the reads below, since a row without a solid pixel would leave x at the
        // image width, one past its end.
        ASSERT_LT(x, image.width / 2) << name;
        EXPECT_LT(Luma(image, x, y), 0.2f) << name;
        EXPECT_GT(Luma(image, image.width / 2, y), 0.75f) << name;
    }
}

TEST_F(ArtCatalogue, PaintingIsRepeatableAndLeavesTheGameRandomAlone) {
    eng::Random::InitState(7);
    // The first number after seed 7. The same seed is set again and a sprite painted before the
    // next draw, so painting that used the game's generator would shift the sequence and give
    // another number.
    const std::uint32_t expected = eng::Random::NextUInt();
    eng::Random::InitState(7);
    // A copy of the pixels, so it stays valid when the sprites are registered again below.
    const std::vector<std::uint8_t> first = eng::SpriteLibrary::Get("room.crack3").image().rgba;
    EXPECT_EQ(eng::Random::NextUInt(), expected);
    eng::Random::InitState(99);
    // Registers afresh under a different seed; the picture must not depend on the game's random
    // state.
    content::RegisterSprites();
    EXPECT_EQ(eng::SpriteLibrary::Get("room.crack3").image().rgba, first);
}

TEST(ArtShape, PrimitiveDistancesAtKnownPoints) {
    struct Case {
        const char* what;
        Shape shape;
        Vec2 p;
        float distance;
    };
    // Some values worked out: the rounded corner is centred at (1.5, 0.5), which is sqrt(0.5) from
    // (2, 1), less the radius 0.5. The ring of radius 2 and width 1 covers 1.5 to 2.5, so its
    // centre is 1.5 away. The arc's end is at (0, 2), which is 2 from (-2, 2), less half its width
    // of 0.5. For "minus" the result is the larger of -2 and 1, the second being the cut-out's
    // distance with its sign turned.
    const Case cases[] = {
        {"circle centre", Shape::Circle({1, 1}, 2), {1, 1}, -2},
        {"circle edge", Shape::Circle({1, 1}, 2), {3, 1}, 0},
        {"circle outside", Shape::Circle({1, 1}, 2), {1, 5}, 2},
        {"ellipse inside", Shape::Ellipse({0, 0}, {3, 1}), {0, 0.5f}, -0.5f},
        {"ellipse beyond its end", Shape::Ellipse({0, 0}, {3, 1}), {5, 0}, 2},
        {"thin ellipse inside", Shape::Ellipse({0, 0}, {2, 0.1f}), {1, 0}, -0.0865664f},
        {"box inside", Shape::RoundedBox({0, 0}, {2, 1}), {0.5f, 0}, -1},
        {"box side", Shape::RoundedBox({0, 0}, {2, 1}), {3, 0}, 1},
        {"box corner", Shape::RoundedBox({0, 0}, {2, 1}), {5, 5}, 5},
        {"rounded corner", Shape::RoundedBox({0, 0}, {2, 1}, 0.5f), {2, 1}, std::sqrt(0.5f) - 0.5f},
        {"capsule side", Shape::Capsule({0, 0}, {4, 0}, 1), {2, 3}, 2},
        {"capsule end", Shape::Capsule({0, 0}, {4, 0}, 1), {7, 0}, 2},
        {"cone wide end", Shape::Capsule({0, 0}, {4, 0}, 1, 0.5f), {-3, 0}, 2},
        {"cone narrow end", Shape::Capsule({0, 0}, {4, 0}, 1, 0.5f), {6, 0}, 1.5f},
        {"ring inside band", Shape::Ring({0, 0}, 2, 1), {2, 0}, -0.5f},
        {"ring hole", Shape::Ring({0, 0}, 2, 1), {0, 0}, 1.5f},
        {"polygon inside", Shape::Polygon({{0, 0}, {4, 0}, {0, 4}}), {1, 1}, -1},
        {"polygon other winding", Shape::Polygon({{0, 0}, {0, 4}, {4, 0}}), {1, 1}, -1},
        {"polygon outside", Shape::Polygon({{0, 0}, {4, 0}, {0, 4}}), {-2, 1}, 2},
        {"arc on its rim", Shape::Arc({0, 0}, 2, 0.5f, 0, 90), {0, 2}, -0.25f},
        {"arc past its end", Shape::Arc({0, 0}, 2, 0.5f, 0, 90), {-2, 2}, 2 - 0.25f},
        {"half plane", Shape::HalfPlane({0, 1}, {0, 1}), {5, 3}, 2},
        {"moved", Shape::Circle({0, 0}, 1).Translated({3, 0}), {3, 0}, -1},
        {"turned", Shape::RoundedBox({2, 0}, {1, 0.5f}).Rotated(90), {0, 2}, -0.5f},
        {"scaled", Shape::Circle({1, 0}, 1).Scaled(2), {2, 0}, -2},
        {"mirrored", Shape::Circle({2, 0}, 1).MirroredX(), {-2, 0}, -1},
        {"repeated", Shape::Circle({0, 2}, 0.5f).RepeatedAround({0, 0}, 4), {2, 0}, -0.5f},
        {"minus", Shape::Circle({0, 0}, 2) - Shape::Circle({0, 0}, 1), {0, 0}, 1},
        {"and", Shape::Circle({0, 0}, 2) & Shape::Circle({3, 0}, 2), {1.5f, 0}, -0.5f},
        {"inflated", Shape::Circle({0, 0}, 1).Inflated(0.5f), {2, 0}, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.shape.Distance(c.p), c.distance, 1e-4f) << c.what;
}

// Unions and differences skip operands whose bounds are too far to matter; the result must be
// the same as combining every operand.
TEST(ArtShape, SkippingFarOperandsChangesNoDistance) {
    // A generator of its own with a fixed seed, so the same parts and points are tried on each
    // run.
    art::Rng rng(1);
    std::vector<Shape> parts;
    Shape all;
    for (int i = 0; i < 40; ++i) {
        const Vec2 a{rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f)};
        const Vec2 b = a + Vec2{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
        parts.push_back(Shape::Capsule(a, b, rng.Range(0.05f, 0.3f)));
        // Every second part is moved by nothing: its distances stay the same, but the union meets
        // plain and translated operands alike.
        all |= (i % 2 == 0) ? parts.back() : parts.back().Translated({0, 0});
    }
    const Shape hole = Shape::Circle({1, 1}, 2);
    const Shape cut = all - hole;
    const Shape soft = parts[0].SmoothUnion(parts[1], 0.5f);
    for (int i = 0; i < 2000; ++i) {
        // Parts reach at most 6.3 from the middle on either axis (5 + 1 + 0.3), so some points lie
        // outside them all, where skipping by bounds matters most.
        const Vec2 p{rng.Range(-7.0f, 7.0f), rng.Range(-7.0f, 7.0f)};
        float best = 1e30f;
        // The plain minimum over all parts is the reference that the union has to match.
        for (const Shape& part : parts) best = std::min(best, part.Distance(p));
        ASSERT_NEAR(all.Distance(p), best, 1e-5f);
        // Cutting a hole keeps the larger of the union's distance and the hole's distance with its
        // sign turned.
        ASSERT_NEAR(cut.Distance(p), std::max(best, -hole.Distance(p)), 1e-5f);
        const float a = parts[0].Distance(p), b = parts[1].Distance(p);
        // The blend fades with the gap between the two distances. Equal distances give h = 1 and
        // lower the result by 0.5 * 0.25 = 0.125; a gap of 0.5 or more gives h = 0 and the plain
        // minimum.
        const float h = std::max(0.5f - std::fabs(a - b), 0.0f) / 0.5f;
        ASSERT_NEAR(soft.Distance(p), std::min(a, b) - h * h * 0.5f * 0.25f, 1e-5f);
    }
}

// Every pixel's alpha is the shape's coverage of it, so edges are anti-aliased over about a
// pixel, whether the painter sampled the pixel or judged its whole tile at once.
TEST(ArtCanvas, FillCoversEachPixelByItsDistanceFromTheEdge) {
    eng::Image image(64, 64);
    art::Canvas canvas(image, 4.0f, {0.5f, 0.5f});  // 4 px per unit, origin in the middle
    const Shape shape =
        Shape::Circle({0, 0}, 5.3f) - Shape::RoundedBox({2, 0}, {1.2f, 3}).Rotated(30);
    canvas.Fill(shape, eng::Color::White());
    int partial = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The pixel's centre in shape units. Rows count downwards while y points up, hence the
            // flip: pixel (0, 0) lies at (-7.875, 7.875).
            const Vec2 p{(x + 0.5f - 32) / 4.0f, (32 - y - 0.5f) / 4.0f};
            // 0.25 is the width of one pixel in units, at 4 pixels per unit.
            const float expected = art::Canvas::Coverage(shape.Distance(p), 0.25f);
            // One step of an 8-bit channel is allowed for rounding.
            ASSERT_NEAR(Alpha(image, x, y), expected, 1.0f / 255 + 1e-4f) << x << "," << y;
            partial += Alpha(image, x, y) > 0.05f && Alpha(image, x, y) < 0.95f;
        }
    // Guards against a hard-edged result: enough pixels along the outline have to be partly
    // covered.
    EXPECT_GT(partial, 40);
}

TEST(ArtCanvas, OutlineIsDarkAroundTheFillAndFadesOutside) {
    eng::Image image(40, 40);
    art::Canvas canvas(image, 1.0f, {0.5f, 0.5f});
    art::Style style;
    style.fill = eng::Color::White();
    style.outline = eng::Color::Black();
    style.outlineWidth = 3.0f;
    // Shading is turned off, so the brightness read below comes from the fill and outline colours
    // alone.
    style.shadow = style.highlight = 0.0f;
    canvas.Draw(Shape::Circle({0, 0}, 9.5f), style);
    // Along the row through the centre (x = 20): the fill to 9.5 px, the outline to 12.5 px.
    EXPECT_EQ(Alpha(image, 5, 20), 0.0f);
    // This pixel's centre is 11.5 px left of the middle, inside the band from 9.5 to 12.5 px.
    EXPECT_GT(Alpha(image, 8, 20), 0.99f);
    EXPECT_LT(Luma(image, 8, 20), 0.05f);
    EXPECT_GT(Luma(image, 20, 20), 0.95f);
    // Its centre is 12.5 px from the middle, so about half of the pixel is covered.
    const float edge = Alpha(image, 7, 20);  // the outline's own edge runs through this pixel
    EXPECT_GT(edge, 0.3f);
    EXPECT_LT(edge, 0.7f);
}

}  // namespace
