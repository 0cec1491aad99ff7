/*
 * Checks where widgets end up on the canvas, in canvas units with y upwards. The parameterised
 * cases set a screen and safe area, anchor one widget to the canvas and compare its world
 * rectangle with numbers worked out by hand. The separate tests cover nesting, scale and two
 * widgets sharing one object. Screen settings are static, so a case sets them before it makes its
 * canvas.
 */
#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace testing_ui;

// One row of the table. The screen and safe area are in pixels with y downwards, while position,
// size and expected are in canvas units with y upwards, so a gap below the safe area raises the
// expected y.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    eng::Screen::Rect safe;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PlacesTheRectByItsAnchors) {
    const LayoutCase& c = GetParam();
    eng::Screen::Set(c.screenW, c.screenH);
    eng::Screen::SetSafeArea(c.safe);
    auto& canvas = MakeCanvas("canvas");
    // Added straight to the object, since the case supplies its own anchors, pivot, position and
    // size.
    auto& w = scene.CreateObject("w", &canvas.gameObject()).AddComponent<eng::UiImage>();
    w.anchorMin = c.anchorMin;
    w.anchorMax = c.anchorMax;
    w.pivot = c.pivot;
    w.anchoredPosition = c.position;
    w.sizeDelta = c.size;
    ExpectRect(w.WorldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
}

// The anchor point plus the position places the pivot, and the size extends from there.
// TopRight169: the corner (1920, 1080) moved by (-20, -30) is (1900, 1050), less 100 x 50 gives
// (1800, 1000). Where the anchors differ, the size is added to the span between them: the bar is
// 2520 - 40 = 2480 wide, centred on 1260, so it starts at 20. SafeAreaTopRight: the right edge is
// 120 + 2320 = 2440, and 2440 - 20 - 100 = 2320.
INSTANTIATE_TEST_SUITE_P(
    Ui, LayoutTest,
    ::testing::Values(
        // 16:9: the canvas is 1920 x 1080 units.
        LayoutCase{"BottomLeft169",
                   1920,
                   1080,
                   {0, 0, 1920, 1080},
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {20, 30},
                   {100, 50},
                   {20, 30, 100, 50}},
        LayoutCase{"TopRight169",
                   1920,
                   1080,
                   {0, 0, 1920, 1080},
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {100, 50},
                   {1800, 1000, 100, 50}},
        LayoutCase{"Centre169",
                   1920,
                   1080,
                   {0, 0, 1920, 1080},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {200, 100},
                   {860, 490, 200, 100}},
        // 21:9: the canvas is still 1080 high but 2520 wide; right anchors follow the edge.
        LayoutCase{"TopRight219",
                   2520,
                   1080,
                   {0, 0, 2520, 1080},
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {100, 50},
                   {2400, 1000, 100, 50}},
        LayoutCase{"StretchBottomBar219",
                   2520,
                   1080,
                   {0, 0, 2520, 1080},
                   {0, 0},
                   {1, 0},
                   {0.5f, 0},
                   {0, 10},
                   {-40, 80},
                   {20, 10, 2480, 80}},
        // A 4K 16:9 screen has the same 1920 x 1080 canvas.
        LayoutCase{"TopRight4k",
                   3840,
                   2160,
                   {0, 0, 3840, 2160},
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {100, 50},
                   {1800, 1000, 100, 50}},
        // A notch: the safe area starts 120 px from the left and ends 80 px from the right
        // (screen y-down: 30 px lost at the bottom).
        LayoutCase{"SafeAreaBottomLeft",
                   2520,
                   1080,
                   {120, 0, 2320, 1050},
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {20, 30},
                   {100, 50},
                   {140, 60, 100, 50}},
        LayoutCase{"SafeAreaTopRight",
                   2520,
                   1080,
                   {120, 0, 2320, 1050},
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {100, 50},
                   {2320, 1000, 100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ChildLayoutFollowsParentAndScale) {
    auto& canvas = MakeCanvas("canvas");
    auto& panel = Make<eng::UiImage>("panel", canvas.gameObject(), {100, 100, 400, 200});
    auto& child = scene.CreateObject("child", &panel.gameObject()).AddComponent<eng::UiImage>();
    // An inset of 10 on every side: 400 - 20 = 380 wide and 200 - 20 = 180 high, starting at 110,
    // 110.
    child.Stretch(10);
    ExpectRect(child.WorldRect(), 110, 110, 380, 180);
    panel.transform().SetLocalScale(0.5f);  // about the panel's pivot, its bottom left
    ExpectRect(panel.WorldRect(), 100, 100, 200, 100);
    // The comma operator sets the scale first and then asks; a panel scaled to zero counts as not
    // shown.
    EXPECT_FALSE((panel.transform().SetLocalScale(0.0f), panel.IsShown()));
}

TEST_F(UiFixture, WidgetsOnOneObjectShareTheFirstOnesRect) {
    auto& canvas = MakeCanvas("canvas");
    eng::Button& b = MakeButton("b", canvas.gameObject(), {300, 200, 120, 60});
    b.Anchor({1, 1}, {0, 0}, {5, 5});  // ignored: the image holds the layout
    // Still the rectangle given to MakeButton, so the Anchor call above has left no trace.
    ExpectRect(b.WorldRect(), 300, 200, 120, 60);
}

}  // namespace
