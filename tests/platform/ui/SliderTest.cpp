/*
 * Checks how a Slider turns pointer positions and direct assignments into a value, when it
 * notifies, and how it moves its fill and handle. The parameterised test covers the four
 * directions on a square track, and the fixture tests share a horizontal slider that records every
 * notified value in changes. A press sets the value at once, and later moves of the same pointer
 * keep setting it until the release.
 */
#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace testing_ui;

// With the range 10 to 20, x 150 is 50 of 200 along the track, or 0.25, which gives 12.5 from the
// left and 17.5 from the right.
struct SliderCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    eng::Slider::Direction direction;
    Vec2 point;  // canvas point on the 200 x 200 track at (100, 100)
    float expected;
};

class SliderPositionTest : public UiFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderPositionTest, PressSetsTheValueAlongTheTrack) {
    auto& canvas = MakeCanvas("canvas");
    auto& track = Make<eng::UiImage>("track", canvas.gameObject(), {100, 100, 200, 200});
    auto& slider = track.gameObject().AddComponent<eng::Slider>();
    slider.direction = GetParam().direction;
    slider.SetMinValue(10);
    slider.SetMaxValue(20);
    scene.Wake();
    Down(1, GetParam().point.x, GetParam().point.y);
    EXPECT_NEAR(slider.value(), GetParam().expected, 1e-4f);
}

using D = eng::Slider::Direction;
// Coordinates across the track must not matter. EndEdge lies exactly on the track's top edge, 100
// + 200, and still has to count as a hit to give 20.
INSTANTIATE_TEST_SUITE_P(
    Ui, SliderPositionTest,
    ::testing::Values(SliderCase{"LeftToRight", D::LeftToRight, {150, 110}, 12.5f},
                      SliderCase{"RightToLeft", D::RightToLeft, {150, 110}, 17.5f},
                      SliderCase{"BottomToTop", D::BottomToTop, {110, 250}, 17.5f},
                      SliderCase{"TopToBottom", D::TopToBottom, {110, 250}, 12.5f},
                      SliderCase{"StartEdge", D::LeftToRight, {100, 110}, 10.0f},
                      SliderCase{"EndEdge", D::BottomToTop, {110, 300}, 20.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The range is left at 0 to 1 and the track is 400 wide from x 100, so x 200 means 0.25.
struct SliderFixture : UiFixture {
    eng::Canvas& canvas = MakeCanvas("canvas");
    eng::UiImage& track = Make<eng::UiImage>("track", canvas.gameObject(), {100, 100, 400, 40});
    eng::Slider& slider = track.gameObject().AddComponent<eng::Slider>();
    std::vector<float> changes;
    void SetUp() override {
        UiFixture::SetUp();
        slider.onValueChanged = [this](float v) { changes.push_back(v); };
        slider.onPointerDown = [this] { log.push_back("slider.down"); };
        slider.onPointerUp = [this] { log.push_back("slider.up"); };
        scene.Wake();
    }
};

// Values are clamped before they are compared with the current one: 7 notifies as 1 and -3 as 0.
// The silent 0.25 still becomes the current value, so setting 0.25 again is no change.
TEST_F(SliderFixture, ClampsAndNotifiesOnlyOnChange) {
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(7.0f);
    slider.SetValue(-3.0f);
    slider.SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    slider.SetValue(0.25f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    // Narrowing the range pulls the value in and notifies, just as an assignment would.
    slider.SetMaxValue(0.2f);  // the range shrinks under the value
    EXPECT_FLOAT_EQ(slider.value(), 0.2f);
    EXPECT_FLOAT_EQ(changes.back(), 0.2f);
}

TEST_F(SliderFixture, WholeNumbersRound) {
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    slider.SetValue(3.45f);  // rounds to the same value: no notification
    // The press lands at 0.68 of the track, which is 6.8 on the range and rounds to 7.
    Down(1, 100 + 400 * 0.68f, 120);
    EXPECT_FLOAT_EQ(slider.value(), 7.0f);
    EXPECT_EQ(changes, (std::vector<float>{3.0f, 7.0f}));
}

TEST_F(SliderFixture, DragFollowsThePointerUntilRelease) {
    Down(1, 200, 120);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // (400 - 100) / 400 is 0.75. The next move runs past the end and is held at 1.
    Move(1, 400, 900);  // off the slider: still dragging, only x counts
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    Move(1, 2000, 900);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    Up(1, 2000, 900);
    Move(1, 200, 120);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_EQ(TakeLog(), (Log{"slider.down", "slider.up"}));
}

TEST_F(SliderFixture, ADragHoldsStillWhileNotInteractable) {
    Down(1, 200, 120);
    slider.SetInteractable(false);
    Move(1, 400, 120);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    Up(1, 400, 120);
    // A new press on the locked slider is ignored, so the log holds only the first pointer's pair.
    Down(2, 400, 120);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    EXPECT_EQ(TakeLog(), (Log{"slider.down", "slider.up"}));
}

TEST_F(SliderFixture, DrivesFillAndHandleAnchors) {
    // A Text is not a raycast target by default, so this serves as an inset frame without catching
    // the pointer.
    auto& area = Make<eng::Text>("area", track.gameObject(), {20, 0, 360, 40});  // inset track
    auto& fill = scene.CreateObject("fill", &area.gameObject()).AddComponent<eng::UiImage>();
    auto& handle = scene.CreateObject("handle", &area.gameObject()).AddComponent<eng::UiImage>();
    fill.Stretch();
    // The handle is anchored to a vertical line of the area and is 20 wide around it. The slider
    // moves that line along with the value.
    handle.anchorMin = {0, 0};
    handle.anchorMax = {0, 1};
    handle.sizeDelta = {20, 0};
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.SetValue(0.5f);
    // The area spans x 120 to 480. At 0.5 the fill is 180 wide, and the handle is centred on 300,
    // so it starts at 290.
    ExpectRect(fill.WorldRect(), 120, 100, 180, 40);
    ExpectRect(handle.WorldRect(), 290, 100, 20, 40);
    // x is 210 here, which is 0.25 of the inset area but would be 0.275 of the whole track.
    Down(1, 120 + 360 * 0.25f, 120);  // read along the inset track
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    ExpectRect(handle.WorldRect(), 200, 100, 20, 40);
}

}  // namespace
