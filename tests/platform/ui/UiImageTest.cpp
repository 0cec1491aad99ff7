/*
 * Checks the geometry a UiImage is drawn with: the fan of points and texture coordinates for a
 * partly filled image, and the rectangle that keeps a sprite's proportions. FillFan writes into
 * the caller's arrays and returns the number of points, so each array must have room for
 * kMaxFanPoints.
 */
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace testing_ui;

TEST_F(UiFixture, FillFanCoversTheFilledPart) {
    auto& canvas = MakeCanvas("canvas");
    auto& image = Make<eng::UiImage>("hearts", canvas.gameObject(), {0, 0, 400, 100});
    Vec2 p[eng::UiImage::kMaxFanPoints], uv[eng::UiImage::kMaxFanPoints];
    image.SetFillAmount(0.75f - 0.25f * 4);  // clamped at 0
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(image.FillFan(p, uv), 0);
    image.SetFillAmount(0.75f);
    ASSERT_EQ(image.FillFan(p, uv), 4);
    // Filling from the left, the far corner is at 0.75 of 400, which is 300.
    EXPECT_EQ(p[2], Vec2(300, 100));
    EXPECT_EQ(uv[2], Vec2(0.75f, 1));
    image.fillOrigin = eng::UiImage::FillOrigin::Right;
    image.FillFan(p, uv);
    // Filled from the right, the part begins at 400 - 300 = 100. The vertical fill from the top
    // likewise begins at 100 - 75 = 25.
    EXPECT_EQ(p[0], Vec2(100, 0));
    image.fillMethod = eng::UiImage::FillMethod::Vertical;
    image.fillOrigin = eng::UiImage::FillOrigin::Top;
    image.FillFan(p, uv);
    EXPECT_EQ(p[0], Vec2(0, 25));

    image.fillMethod = eng::UiImage::FillMethod::Radial360;
    image.fillOrigin = eng::UiImage::FillOrigin::Bottom;
    image.SetFillAmount(0.25f);  // clockwise from the bottom: bottom middle, corner, left middle
    ASSERT_EQ(image.FillFan(p, uv), 4);
    // A radial fan starts at the centre, and the points after it follow the outline.
    EXPECT_EQ(uv[0], Vec2(0.5f, 0.5f));
    EXPECT_NEAR(uv[1].x, 0.5f, 1e-5f);
    EXPECT_NEAR(uv[1].y, 0.0f, 1e-5f);
    EXPECT_NEAR(uv[2].x, 0.0f, 1e-5f);
    EXPECT_NEAR(uv[2].y, 0.0f, 1e-5f);
    EXPECT_NEAR(uv[3].x, 0.0f, 1e-5f);
    EXPECT_NEAR(uv[3].y, 0.5f, 1e-5f);
    EXPECT_NEAR(p[3].x, 0.0f, 1e-3f);
    EXPECT_NEAR(p[3].y, 50.0f, 1e-3f);
    image.SetFillAmount(1.0f);  // all four corners
    ASSERT_EQ(image.FillFan(p, uv), eng::UiImage::kMaxFanPoints);
    // The seven points are the centre, the start, four corners and the end, which meets the start
    // again at the bottom middle.
    EXPECT_NEAR(uv[6].x, 0.5f, 1e-5f);
    EXPECT_NEAR(uv[6].y, 0.0f, 1e-5f);
    image.fillClockwise = false;
    image.SetFillAmount(0.25f);
    image.FillFan(p, uv);
    // Turning the other way, the first corner passed is the bottom right one.
    EXPECT_NEAR(uv[2].x, 1.0f, 1e-5f);
}

TEST_F(UiFixture, PreserveAspectFitsTheSpriteAtThePivot) {
    auto& canvas = MakeCanvas("canvas");
    auto& image = Make<eng::UiImage>("logo", canvas.gameObject(), {0, 0, 400, 100});
    const eng::Sprite sprite("square", 64, 64, {0.5f, 0.5f}, 100, nullptr);
    image.sprite = &sprite;
    ExpectRect(image.DrawRect(), 0, 0, 400, 100);
    image.preserveAspect = true;
    // The square sprite is limited by the height of 100, and the spare width is left on the side
    // away from the pivot.
    ExpectRect(image.DrawRect(), 0, 0, 100, 100);  // pivot bottom left
    image.layout().pivot = {0.5f, 0.5f};
    // Moving the pivot to the middle would shift the image, so the position moves with it to keep
    // the 400 x 100 rectangle in place. The square is then centred on 200 and starts at 150.
    image.anchoredPosition = {200, 50};
    ExpectRect(image.DrawRect(), 150, 0, 100, 100);
}

}  // namespace
