/*
 * Checks the order in which widgets are drawn and hit. UiDrawOrder::Visit reports graphics from
 * back to front to a visitor with Draw, PushClip and PopClip, while Raycast and UiInput::TargetAt
 * look for the frontmost match at a canvas point. Raycast yields the object that was hit, and
 * TargetAt the control that would receive the pointer, which may be an ancestor of that object, or
 * null. Each test builds its whole tree, wakes the scene and then queries it, often again after
 * hiding part of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiDrawOrder.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace testing_ui;

// The rectangles overlap on purpose: (50, 50) lies in three buttons on three canvases, and (750,
// 150) in both first and second. The child's position is relative to first, so it covers x 600 to
// 650 and y 0 to 50, and (650, 150) is left to first alone.
TEST_F(UiFixture, HitsFrontCanvasThenLaterSiblingsAndChildren) {
    auto& back = MakeCanvas("back", 0);
    auto& front = MakeCanvas("front", 5);
    auto& sameOrderLater = MakeCanvas("later", 0);
    eng::Button& inBack = MakeButton("inBack", back.gameObject(), {0, 0, 500, 500});
    eng::Button& inLater = MakeButton("inLater", sameOrderLater.gameObject(), {0, 0, 300, 300});
    eng::Button& inFront = MakeButton("inFront", front.gameObject(), {0, 0, 100, 100});
    eng::Button& first = MakeButton("first", back.gameObject(), {600, 0, 200, 200});
    eng::Button& second = MakeButton("second", back.gameObject(), {700, 0, 200, 200});
    eng::Button& child = MakeButton("child", first.gameObject(), {0, 0, 50, 50});
    scene.Wake();

    auto at = [this](float x, float y) { return eng::UiInput::TargetAt(scene, {x, y}); };
    EXPECT_EQ(at(50, 50), &inFront);    // the highest sortOrder first
    EXPECT_EQ(at(200, 200), &inLater);  // same sortOrder: the later canvas is in front
    EXPECT_EQ(at(400, 400), &inBack);
    EXPECT_EQ(at(750, 150), &second);  // later sibling over earlier
    EXPECT_EQ(at(610, 10), &child);    // child over parent
    EXPECT_EQ(at(650, 150), &first);
    EXPECT_EQ(at(1500, 900), nullptr);

    // From here the front layer is taken away step by step, and the same point must fall through
    // to the next one behind.
    front.SetEnabled(false);  // a disabled canvas is neither drawn nor hit
    EXPECT_EQ(at(50, 50), &inLater);
    sameOrderLater.gameObject().SetActive(false);
    EXPECT_EQ(at(50, 50), &inBack);
    child.gameObject().SetActive(false);  // an inactive object is not hit
    EXPECT_EQ(at(610, 10), &first);
}

TEST_F(UiFixture, DrawOrderIsTheReverseOfHitOrder) {
    auto& back = MakeCanvas("back", 0);
    auto& front = MakeCanvas("front", 2);
    auto& a = Make<eng::UiImage>("a", back.gameObject(), {0, 0, 100, 100});
    Make<eng::UiImage>("a.child", a.gameObject(), {0, 0, 100, 100});
    Make<eng::Text>("b", back.gameObject(), {0, 0, 100, 100});
    Make<eng::UiImage>("c", front.gameObject(), {0, 0, 100, 100});
    Make<eng::UiImage>("hidden", front.gameObject(), {0, 0, 100, 100})
        .gameObject()
        .SetActive(false);
    scene.Wake();
    struct Recorder {
        std::vector<std::string> names;
        void Draw(const eng::Graphic& g, const Rect&) { names.push_back(g.gameObject().name()); }
        void PushClip(const Rect&) {}
        void PopClip() {}
    } recorder;
    eng::UiDrawOrder::Visit(scene, recorder);
    // Each parent comes before its children and a whole subtree before the next sibling. Canvases
    // follow in rising sortOrder, and the inactive object is left out.
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"a", "a.child", "b", "c"}));
    // Texts are not raycast targets, so from the front: c, then a.child.
    EXPECT_EQ(eng::UiDrawOrder::Raycast(scene, {50, 50})->name(), "c");
    // With front gone, b is drawn last at this point, but the ray passes through it to a.child.
    front.SetEnabled(false);
    EXPECT_EQ(eng::UiDrawOrder::Raycast(scene, {50, 50})->name(), "a.child");
}

// Visit passes each graphic a rectangle it worked out on the way down, and WorldRect serves as the
// reference. The tree mixes what could make the two differ: a wide screen with an inset safe area,
// a scaled object without a widget, stretched anchors and a nested canvas.
TEST_F(UiFixture, TheWalkLaysOutEveryWidgetAsWorldRectDoes) {
    SetScreen(2520, 1080);
    // This must follow SetScreen, which resets the safe area to the full screen.
    eng::Screen::SetSafeArea({120, 0, 2320, 1050});
    auto& canvas = MakeCanvas("canvas");
    auto& group = scene.CreateObject("group", &canvas.gameObject());  // no widget of its own
    group.transform().SetLocalScale(0.8f);
    auto& panel = Make<eng::UiImage>("panel", group, {50, 60, 700, 500});
    panel.anchorMax = {1, 0.5f};
    auto& title = Make<eng::Text>("title", panel.gameObject(), {10, 10, 200, 40});
    title.Stretch(12);
    auto& nested = MakeCanvas("nested", 0, &panel.gameObject());
    auto& corner = Make<eng::UiImage>("corner", nested.gameObject(), {0, 0, 30, 30});
    corner.Anchor({1, 1}, {-5, -5}, {30, 30});
    scene.Wake();
    struct Checker {
        int drawn = 0;
        void Draw(const eng::Graphic& g, const Rect& r) {
            // Names the graphic in a failure message, since ExpectRect itself reports a line
            // inside the helper.
            SCOPED_TRACE(g.gameObject().name());
            const Rect w = g.WorldRect();
            ExpectRect(r, w.x, w.y, w.width, w.height);
            ++drawn;
        }
        void PushClip(const Rect&) {}
        void PopClip() {}
    } checker;
    eng::UiDrawOrder::Visit(scene, checker);
    // panel, title and corner; the canvases and the group draw nothing. Without this count, a walk
    // that visited nothing would pass.
    EXPECT_EQ(checker.drawn, 3);
}

TEST_F(UiFixture, PanelsBlockAndNonTargetsLetPointersThrough) {
    auto& canvas = MakeCanvas("canvas");
    eng::Button& button = MakeButton("button", canvas.gameObject(), {0, 0, 400, 400});
    auto& panel = Make<eng::UiImage>("panel", canvas.gameObject(), {0, 0, 200, 200});
    auto& icon = Make<eng::UiImage>("icon", button.gameObject(), {300, 300, 50, 50});
    icon.raycastTarget = false;
    auto& label = Make<eng::Text>("label", canvas.gameObject(), {250, 0, 100, 100});
    scene.Wake();
    // The panel is the later sibling, so it lies over the button. It is hit, but neither it nor
    // its parents take pointers, so the result is null and not the button behind.
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {100, 100}), nullptr);  // the panel swallows it
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {310, 310}), &button);  // through the icon
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {260, 10}), &button);   // through the label
    panel.raycastTarget = false;
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {100, 100}), &button);
    label.raycastTarget = true;  // a text can be made to block
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {260, 10}), nullptr);
}

TEST_F(UiFixture, AnImageOnAButtonPassesItsPointersUpToIt) {
    auto& canvas = MakeCanvas("canvas");
    eng::Button& button = MakeButton("button", canvas.gameObject(), {0, 0, 100, 100});
    Make<eng::UiImage>("icon", button.gameObject(), {80, 80, 60, 60});  // sticks out
    scene.Wake();
    // The point is outside the button's own 100 x 100 rectangle. The icon is hit there, and the
    // search goes up from it to the button.
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {130, 130}), &button);
    button.SetEnabled(false);  // a disabled button hands nothing; its image still blocks
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {50, 50}), nullptr);
}

TEST_F(UiFixture, NestedCanvasHidesWithItsRoot) {
    auto& root = MakeCanvas("root");
    eng::Button& under = MakeButton("under", root.gameObject(), {0, 0, 100, 100});
    auto& nested = MakeCanvas("nested", -99, &root.gameObject());  // order of its own: unused
    eng::Button& reload = MakeButton("reload", nested.gameObject(), {0, 0, 100, 100});
    scene.Wake();
    // reload wins because its canvas is a later child of root than under; the nested sortOrder of
    // -99 doesn't push it back.
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {50, 50}), &reload);
    nested.SetEnabled(false);
    EXPECT_FALSE(reload.IsShown());
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {50, 50}), &under);
    nested.SetEnabled(true);
    root.SetEnabled(false);
    // The nested canvas is enabled again by now, so being shown depends on every canvas above the
    // widget and not just the nearest.
    EXPECT_FALSE(reload.IsShown());
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {50, 50}), nullptr);
}

}  // namespace
