/*
 * Exercises the UI layer end to end: it builds canvases and widgets in a real scene, feeds pointer
 * events through UiInput, and checks the rectangles, hits, callbacks and values that result. A
 * shared fixture owns the scene, and pointer helpers turn canvas points into screen pixels before
 * passing them on. Button callbacks append to one log, which tests take and compare as an exact
 * sequence, so the order of events is checked as well as their presence. Tests that hit-test, walk
 * the draw order or send pointers call scene.Wake() once their widgets exist. Screen size and safe
 * area are set through static calls that outlast a test, so the fixture resets them before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Sprite.h"
#include "platform/testing/CountingAllocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"

namespace {

using eng::Vec2;
using Rect = eng::Widget::Rect;

// Compares within a thousandth of a unit, because the rects come out of float anchor and scale
// arithmetic. A failure is reported at these lines, so a caller that checks several widgets should
// add a SCOPED_TRACE to tell them apart.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// A 1920x1080 screen, where a canvas unit is a pixel, and helpers that build widgets at
// bottom-left-anchored canvas rects.
struct UiFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the scene, whose teardown releases held buttons
    eng::Scene scene;
    eng::HeadlessBackend backend{scene};
    // The members are initialised in this order: the backend and this component both need the
    // scene, so it has to be declared above them. The scene owns the component and the fixture
    // keeps a reference.
    eng::UiInput& input = scene.CreateObject("eventSystem").AddComponent<eng::UiInput>();

    void SetUp() override { SetScreen(1920, 1080); }
    // Restores the default size after tests that use a wider screen or an inset safe area.
    void TearDown() override { SetScreen(1920, 1080); }

    // Sets the safe area to the full screen along with the size. A test that wants a notch must
    // call SetSafeArea() after this, or its inset is overwritten.
    static void SetScreen(int w, int h) {
        eng::Screen::Set(w, h);
        eng::Screen::SetSafeArea({0, 0, static_cast<float>(w), static_cast<float>(h)});
    }

    // Without a parent this makes a root canvas; with one, a nested canvas, whose sortOrder has no
    // effect.
    eng::Canvas& MakeCanvas(const char* name, int sortOrder = 0,
                            eng::GameObject* parent = nullptr) {
        auto& c = scene.CreateObject(name, parent).AddComponent<eng::Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }

    // The rect is measured from the parent's bottom left corner, not the canvas's: {0, 0, 50, 50}
    // under a parent at x = 600 covers x from 600 to 650. The scene owns the new widget.
    template <class T>
    T& Make(const char* name, eng::GameObject& parent, Rect r) {
        auto& w = scene.CreateObject(name, &parent).AddComponent<T>();
        w.Anchor({0, 0}, {r.x, r.y}, {r.width, r.height});
        return w;
    }

    // A button drawn by a UiImage on its object, logging its callbacks.
    eng::Button& MakeButton(const char* name, eng::GameObject& parent, Rect r) {
        // The image goes on the object before the button: the first widget on an object holds the
        // rect for the others, so r has to be given to the image. The button also takes this image
        // as its targetGraphic.
        auto& image = Make<eng::UiImage>(name, parent, r);
        auto& b = image.gameObject().AddComponent<eng::Button>();
        // The callbacks outlive this call, so each keeps its own copy of the name instead of the
        // caller's pointer.
        const std::string n = name;
        b.onPointerDown = [this, n] { log.push_back(n + ".down"); };
        b.onPointerUp = [this, n] { log.push_back(n + ".up"); };
        b.onClick = [this, n] { log.push_back(n + ".click"); };
        b.onPointerEnter = [this, n] { log.push_back(n + ".enter"); };
        b.onPointerExit = [this, n] { log.push_back(n + ".exit"); };
        return b;
    }

    // Canvas point to screen pixel on the 1080-high screen.
    static Vec2 Px(float x, float y) { return {x, 1080.0f - y}; }
    // These take canvas points, y up, and send screen pixels, y down: Down(1, 150, 150) reaches
    // UiInput as pixel (150, 930). The conversion assumes one unit per pixel and a height of 1080,
    // so tests that use them must stay on the default screen.
    void Down(std::int64_t id, float x, float y) { input.PointerDown(id, Px(x, y)); }
    void Move(std::int64_t id, float x, float y) { input.PointerMove(id, Px(x, y)); }
    void Up(std::int64_t id, float x, float y) { input.PointerUp(id, Px(x, y)); }
    // Empties the log as it returns it, so a test can check one gesture and then the next without
    // the earlier events showing up again.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    using Log = std::vector<std::string>;
};

// --- Layout ---------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    int screenW, screenH;
    // In screen pixels with y down, unlike the canvas values below.
    eng::Screen::Rect safe;
    // The size is added to the span between the anchors. In StretchBottomBar219 the anchors span
    // 2520, so a size of -40 gives a width of 2480; the pivot at the middle, x = 1260, puts the
    // left edge at 20.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    // In canvas units, y up, from the screen's bottom left corner and not the safe area's:
    // SafeAreaBottomLeft expects x = 120 + 20 and y = 30 + 30.
    Rect expected;
};

// UiFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Writes the layout fields directly rather than through Anchor(), so each can vary by itself. For
// TopRight169 the anchor is (1920, 1080), the offset moves the pivot to (1900, 1050), and as the
// pivot is the top right corner, the 100 x 50 rect starts at (1800, 1000).
TEST_P(LayoutTest, PlacesTheRectByItsAnchors) {
    const LayoutCase& c = GetParam();
    eng::Screen::Set(c.screenW, c.screenH);
    eng::Screen::SetSafeArea(c.safe);
    auto& canvas = MakeCanvas("canvas");
    auto& w = scene.CreateObject("w", &canvas.gameObject()).AddComponent<eng::UiImage>();
    w.anchorMin = c.anchorMin;
    w.anchorMax = c.anchorMax;
    w.pivot = c.pivot;
    w.anchoredPosition = c.position;
    w.sizeDelta = c.size;
    ExpectRect(w.WorldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores, as GoogleTest requires.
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
    // Insets the child by 10 on each side of the panel: it starts at 100 + 10 and measures 400 -
    // 20 by 200 - 20.
    child.Stretch(10);
    ExpectRect(child.WorldRect(), 110, 110, 380, 180);
    panel.transform().SetLocalScale(0.5f);  // about the panel's pivot, its bottom left
    ExpectRect(panel.WorldRect(), 100, 100, 200, 100);
    // The comma expression sets the scale and then asks for visibility. A widget scaled to zero
    // counts as not shown.
    EXPECT_FALSE((panel.transform().SetLocalScale(0.0f), panel.IsShown()));
}

TEST_F(UiFixture, WidgetsOnOneObjectShareTheFirstOnesRect) {
    auto& canvas = MakeCanvas("canvas");
    eng::Button& b = MakeButton("b", canvas.gameObject(), {300, 200, 120, 60});
    // If the button's own layout counted, its rect would shrink to 5 x 5.
    b.Anchor({1, 1}, {0, 0}, {5, 5});  // ignored: the image holds the layout
    ExpectRect(b.WorldRect(), 300, 200, 120, 60);
}

// --- Hit-testing ----------------------------------------------------------------------------

TEST_F(UiFixture, HitsFrontCanvasThenLaterSiblingsAndChildren) {
    // The buttons overlap on purpose, so a probe has several candidates and the order decides:
    // (50, 50) lies in inBack, inLater and inFront, and (750, 150) lies in both first and second.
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

    // TargetAt() takes a canvas point with y up, so these probes don't go through Px().
    auto at = [this](float x, float y) { return eng::UiInput::TargetAt(scene, {x, y}); };
    EXPECT_EQ(at(50, 50), &inFront);    // the highest sortOrder first
    EXPECT_EQ(at(200, 200), &inLater);  // same sortOrder: the later canvas is in front
    EXPECT_EQ(at(400, 400), &inBack);
    EXPECT_EQ(at(750, 150), &second);  // later sibling over earlier
    EXPECT_EQ(at(610, 10), &child);    // child over parent
    EXPECT_EQ(at(650, 150), &first);
    EXPECT_EQ(at(1500, 900), nullptr);

    // Each step takes away the current winner and expects the next one behind it. The changes
    // count at once, with no further Wake().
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
    // Created after c on the front canvas, so it would be both drawn and hit ahead of c if its
    // inactive state were ignored.
    Make<eng::UiImage>("hidden", front.gameObject(), {0, 0, 100, 100})
        .gameObject()
        .SetActive(false);
    scene.Wake();
    // Visit() reports to an object with these three calls, from the back to the front. There is no
    // scroll area in this scene, so the clip calls have nothing to record.
    struct Recorder {
        std::vector<std::string> names;
        void Draw(const eng::Graphic& g, const Rect&) { names.push_back(g.gameObject().name()); }
        void PushClip(const Rect&) {}
        void PopClip() {}
    } recorder;
    eng::UiDrawOrder::Visit(scene, recorder);
    // Canvases go by sortOrder, and within one a parent comes before its children and these before
    // the parent's next sibling, hence a.child before b.
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"a", "a.child", "b", "c"}));
    // Texts are not raycast targets, so from the front: c, then a.child.
    EXPECT_EQ(eng::UiDrawOrder::Raycast(scene, {50, 50})->name(), "c");
    front.SetEnabled(false);
    // With the front canvas off, b is the frontmost widget at this point, but as a text it is
    // passed over.
    EXPECT_EQ(eng::UiDrawOrder::Raycast(scene, {50, 50})->name(), "a.child");
}

// Draw() is handed a rect by the walk, while WorldRect() answers for a single widget. The two must
// agree, or widgets would be drawn in one place and hit in another. The scene mixes the cases that
// could drift apart: an inset safe area, a scaled object without a widget, stretched anchors and a
// nested canvas.
TEST_F(UiFixture, TheWalkLaysOutEveryWidgetAsWorldRectDoes) {
    SetScreen(2520, 1080);
    eng::Screen::SetSafeArea({120, 0, 2320, 1050});
    auto& canvas = MakeCanvas("canvas");
    auto& group = scene.CreateObject("group", &canvas.gameObject());  // no widget of its own
    group.transform().SetLocalScale(0.8f);
    auto& panel = Make<eng::UiImage>("panel", group, {50, 60, 700, 500});
    // The anchors now differ, so the 700 x 500 given above is added to the span between them
    // instead of being the whole size.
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
            // Names the widget in any failure reported from ExpectRect().
            SCOPED_TRACE(g.gameObject().name());
            const Rect w = g.WorldRect();
            ExpectRect(r, w.x, w.y, w.width, w.height);
            ++drawn;
        }
        void PushClip(const Rect&) {}
        void PopClip() {}
    } checker;
    eng::UiDrawOrder::Visit(scene, checker);
    // The panel, the title and the corner. Without this count the test would also pass if the walk
    // visited nothing.
    EXPECT_EQ(checker.drawn, 3);
}

TEST_F(UiFixture, PanelsBlockAndNonTargetsLetPointersThrough) {
    // The panel and the label are later siblings of the button, so they lie in front of it; the
    // icon is the button's child.
    auto& canvas = MakeCanvas("canvas");
    eng::Button& button = MakeButton("button", canvas.gameObject(), {0, 0, 400, 400});
    auto& panel = Make<eng::UiImage>("panel", canvas.gameObject(), {0, 0, 200, 200});
    auto& icon = Make<eng::UiImage>("icon", button.gameObject(), {300, 300, 50, 50});
    icon.raycastTarget = false;
    auto& label = Make<eng::Text>("label", canvas.gameObject(), {250, 0, 100, 100});
    scene.Wake();
    // The frontmost raycast target takes the pointer, even when neither it nor its parents can
    // handle it. The search does not go on to the button behind.
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {100, 100}), nullptr);  // the panel swallows it
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {310, 310}), &button);  // through the icon
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {260, 10}), &button);   // through the label
    panel.raycastTarget = false;
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {100, 100}), &button);
    // The label is the button's sibling, not its child, so once it takes the hit there is no
    // button above it to pass the pointer to.
    label.raycastTarget = true;  // a text can be made to block
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {260, 10}), nullptr);
}

TEST_F(UiFixture, AnImageOnAButtonPassesItsPointersUpToIt) {
    auto& canvas = MakeCanvas("canvas");
    eng::Button& button = MakeButton("button", canvas.gameObject(), {0, 0, 100, 100});
    Make<eng::UiImage>("icon", button.gameObject(), {80, 80, 60, 60});  // sticks out
    scene.Wake();
    // This point is outside the button's own 100 x 100 rect and inside the icon, which reaches
    // from 80 to 140. A child graphic therefore widens the area in which its button can be
    // pressed.
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {130, 130}), &button);
    button.SetEnabled(false);  // a disabled button hands nothing; its image still blocks
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {50, 50}), nullptr);
}

TEST_F(UiFixture, NestedCanvasHidesWithItsRoot) {
    auto& root = MakeCanvas("root");
    eng::Button& under = MakeButton("under", root.gameObject(), {0, 0, 100, 100});
    auto& nested = MakeCanvas("nested", -99, &root.gameObject());  // order of its own: unused
    // Covers the same area as under. It wins because its canvas is a later child of the root, in
    // spite of the sort order of -99.
    eng::Button& reload = MakeButton("reload", nested.gameObject(), {0, 0, 100, 100});
    scene.Wake();
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {50, 50}), &reload);
    // Hides just the nested part, so the root's own button behind it can be hit again.
    nested.SetEnabled(false);
    EXPECT_FALSE(reload.IsShown());
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {50, 50}), &under);
    nested.SetEnabled(true);
    // The nested canvas is itself enabled here; its button is hidden because a canvas further up
    // is off.
    root.SetEnabled(false);
    EXPECT_FALSE(reload.IsShown());
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {50, 50}), nullptr);
}

// --- Buttons --------------------------------------------------------------------------------

struct ButtonFixture : UiFixture {
    // Member initialisers build these before SetUp() runs. The button is created on the canvas's
    // object, so the canvas must stay declared first.
    eng::Canvas& canvas = MakeCanvas("canvas");
    eng::Button& button = MakeButton("b", canvas.gameObject(), {100, 100, 200, 100});
    // The base sets the screen first. Wake() then covers the widgets built above; a test that adds
    // more has to call it again.
    void SetUp() override {
        UiFixture::SetUp();
        scene.Wake();
    }
};

TEST_F(ButtonFixture, PressAndReleaseInsideClicks) {
    Down(1, 150, 150);
    EXPECT_TRUE(button.isPressed());
    Move(1, 160, 160);
    Up(1, 170, 150);
    // A finger has no hover of its own: it enters as it goes down and exits as it lifts, after the
    // click. Its pointer is then forgotten, so the count returns to 0.
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(input.pointerCount(), 0);
}

TEST_F(ButtonFixture, ReleaseOutsideGivesUpWithoutClick) {
    Down(1, 150, 150);
    Move(1, 900, 900);  // the press stays captured while the finger leaves
    EXPECT_EQ(input.HeldBy(1), &button);
    Up(1, 900, 900);
    // The exit belongs to the move, so it comes before the release. The release still reaches the
    // button, which lets code that started something on down stop it on up.
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.exit", "b.up"}));
}

TEST_F(ButtonFixture, AHoldingFingerIsOverItsWidgetOrNothingTheMouseOverWhatItCrosses) {
    MakeButton("c", canvas.gameObject(), {400, 100, 200, 100});
    // SetUp() woke the scene before c existed.
    scene.Wake();
    Down(1, 150, 150);
    Move(1, 450, 150);  // over c, but the finger holds b
    Move(1, 160, 150);  // back over b
    Up(1, 160, 150);
    EXPECT_EQ(TakeLog(),
              (Log{"b.enter", "b.down", "b.exit", "b.enter", "b.up", "b.click", "b.exit"}));
    Down(eng::UiInput::kMousePointer, 150, 150);
    Move(eng::UiInput::kMousePointer, 450, 150);
    Up(eng::UiInput::kMousePointer, 450, 150);
    // The mouse enters c while b is still held, and releasing there gives b its up but no click.
    // There is no c.exit, as the mouse stays where it is after the button is let go.
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.exit", "c.enter", "b.up"}));
}

TEST_F(ButtonFixture, NonInteractableIgnoresPressesButStillHovers) {
    // Blocks presses but not hover: enter and exit still arrive.
    button.SetInteractable(false);
    Down(1, 150, 150);
    Up(1, 150, 150);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.exit"}));
}

TEST_F(ButtonFixture, LockedWhileHeldReleasesWithoutClick) {
    Down(1, 150, 150);
    // The press has already been reported, so its release still follows; locking the button takes
    // away just the click.
    button.SetInteractable(false);
    Up(1, 150, 150);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.exit"}));
}

TEST_F(ButtonFixture, CanvasHiddenWhileHeldReleasesWithoutClick) {
    Down(1, 150, 150);
    // As with locking, the down is still paired with an up, so fire does not stay on after the
    // canvas is hidden.
    canvas.SetEnabled(false);  // pause while fire is held
    Up(1, 150, 150);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.exit"}));
}

TEST_F(ButtonFixture, DeactivatedWhileHeldReleasesAtOnce) {
    Down(1, 150, 150);
    // The log is checked before finger 1 lifts, so both the up and the exit come from the
    // deactivation itself.
    button.gameObject().SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.exit"}));
    button.gameObject().SetActive(true);
    Down(2, 150, 150);  // a new press after it came back...
    Up(1, 150, 150);    // ...is not ended by the old pointer
    EXPECT_TRUE(button.isPressed());
    Up(2, 150, 150);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
}

TEST_F(ButtonFixture, AClickThatHidesTheButtonLeavesNothingBehind) {
    // Replaces the fixture's handler, so it has to log the click itself. The object is deactivated
    // while UiInput is still handling the release, and the up and the exit must each appear once
    // all the same.
    button.onClick = [this] {
        log.push_back("b.click");
        button.gameObject().SetActive(false);  // the menu closes
    };
    Down(1, 150, 150);
    Up(1, 150, 150);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
    // Coming back, the button must not show a leftover state: not pressed, not hovered, and tinted
    // with its normal colour.
    button.gameObject().SetActive(true);
    EXPECT_FALSE(button.isPressed());
    EXPECT_FALSE(button.isHovered());
    EXPECT_EQ(button.targetGraphic->tint(), button.normalColor);
}

TEST_F(ButtonFixture, APressThatHidesTheButtonIsOverAtOnce) {
    bool hide = true;
    button.onPointerDown = [this, &hide] {
        // The exchange makes the first press alone hide the button, so that the second finger's
        // press can last.
        if (std::exchange(hide, false)) button.gameObject().SetActive(false);
    };
    Down(1, 150, 150);
    button.gameObject().SetActive(true);
    Down(2, 150, 150);
    Up(1, 150, 150);  // the first finger's release must not end the second press
    EXPECT_TRUE(button.isPressed());
    // Finger 1 lost its hold when the button was hidden, and its late release has not given it
    // back.
    EXPECT_EQ(input.HeldBy(1), nullptr);
}

TEST_F(ButtonFixture, ASecondDownOfOnePointerCancelsTheFirst) {
    Down(1, 150, 150);
    // The new down lands on nothing, but it first ends the old press with an up and an exit and no
    // click. The Up() below then has nothing left to report.
    Down(1, 900, 900);  // its up was lost
    EXPECT_FALSE(button.isPressed());
    Up(1, 900, 900);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.exit"}));
}

TEST_F(ButtonFixture, CancelReleasesWithoutClick) {
    Down(1, 150, 150);
    // Ends the press like a release inside the button but without the click, and forgets the
    // pointer too.
    input.PointerCancel(1);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.exit"}));
    EXPECT_EQ(input.pointerCount(), 0);
}

TEST_F(ButtonFixture, TwoFingersOnOneButtonPressItOnce) {
    Down(1, 150, 150);
    Down(2, 160, 150);
    // Lifting the first finger inside the button gives neither an up nor a click. Both wait for
    // the last finger, so the callbacks see a single press.
    Up(1, 150, 150);
    EXPECT_TRUE(button.isPressed());  // the second finger still holds it
    Up(2, 160, 150);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
}

TEST_F(ButtonFixture, MouseHoverTintsAndEntersOnce) {
    auto* image = button.gameObject().GetComponent<eng::UiImage>();
    // Nothing here assigned targetGraphic: the button found the image on its own object. The
    // checks below read the tint from that image, so there is no point in going on without it.
    ASSERT_EQ(button.targetGraphic, image);
    button.highlightedColor = eng::Color(1, 1, 0);
    button.pressedColor = eng::Color(1, 0, 0);
    button.disabledColor = eng::Color(0, 0, 0, 0.5f);
    image->color = eng::Color(0.5f, 0.5f, 0.5f);
    using M = eng::UiInput;
    input.PointerMove(M::kMousePointer, Px(150, 150));
    // A second move inside the button must not report a second enter.
    input.PointerMove(M::kMousePointer, Px(160, 150));
    EXPECT_EQ(image->tint(), eng::Color(1, 1, 0));
    // The tint multiplies the image's own colour instead of replacing it: (0.5, 0.5, 0.5) times
    // (1, 1, 0) is (0.5, 0.5, 0). The colour set on the image is kept.
    EXPECT_EQ(image->DrawColor(), eng::Color(0.5f, 0.5f, 0));
    input.PointerDown(M::kMousePointer, Px(160, 150));
    EXPECT_EQ(image->tint(), eng::Color(1, 0, 0));
    input.PointerUp(M::kMousePointer, Px(160, 150));
    EXPECT_EQ(image->tint(), eng::Color(1, 1, 0));  // the mouse still hovers
    // Unlike a finger, the mouse is still tracked after its release, as it can go on hovering.
    EXPECT_EQ(input.pointerCount(), 1);
    // The disabled colour wins over the highlight although the mouse is still over the button.
    button.SetInteractable(false);
    EXPECT_EQ(image->tint(), eng::Color(0, 0, 0, 0.5f));
    button.SetInteractable(true);
    input.PointerMove(M::kMousePointer, Px(900, 900));
    EXPECT_EQ(image->tint(), eng::Color::White());
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
}

TEST_F(ButtonFixture, MovesOfUnknownTouchesAndExtraPointersAreIgnored) {
    Move(7, 150, 150);  // a touch move without its down
    EXPECT_TRUE(TakeLog().empty());
    // A down over empty space holds no widget but still takes up a place, so these use up the
    // limit and the next pointer is dropped.
    for (int id = 0; id < eng::UiInput::kMaxPointers; ++id) Down(id, 900, 900);
    Down(99, 150, 150);  // one too many
    EXPECT_FALSE(button.isPressed());
    // Frees the places, after which the pointer that was turned away can press as usual.
    input.CancelAll();
    EXPECT_EQ(input.pointerCount(), 0);
    Down(99, 150, 150);
    EXPECT_TRUE(button.isPressed());
}

// --- Sliders --------------------------------------------------------------------------------

struct SliderCase {
    const char* name;
    eng::Slider::Direction direction;
    Vec2 point;  // canvas point on the 200 x 200 track at (100, 100)
    float expected;
};

class SliderPositionTest : public UiFixture, public ::testing::WithParamInterface<SliderCase> {};

// The track runs from 100 to 300 and the value from 10 to 20. A press at x = 150 is a quarter of
// the way along, so it gives 12.5 left to right and 17.5 right to left.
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
// The coordinate across the track is 110 in these cases, a fraction of 0.05, so reading the wrong
// axis would show up as 10.5 or 19.5. The two edge cases press exactly on the left and top
// borders, which must still count as hits.
INSTANTIATE_TEST_SUITE_P(
    Ui, SliderPositionTest,
    ::testing::Values(SliderCase{"LeftToRight", D::LeftToRight, {150, 110}, 12.5f},
                      SliderCase{"RightToLeft", D::RightToLeft, {150, 110}, 17.5f},
                      SliderCase{"BottomToTop", D::BottomToTop, {110, 250}, 17.5f},
                      SliderCase{"TopToBottom", D::TopToBottom, {110, 250}, 12.5f},
                      SliderCase{"StartEdge", D::LeftToRight, {100, 110}, 10.0f},
                      SliderCase{"EndEdge", D::BottomToTop, {110, 300}, 20.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct SliderFixture : UiFixture {
    eng::Canvas& canvas = MakeCanvas("canvas");
    // The track is 400 wide from x = 100 and the slider's default range is 0 to 1, so a press at x
    // gives (x - 100) / 400 unless a test changes the range or adds an inset.
    eng::UiImage& track = Make<eng::UiImage>("track", canvas.gameObject(), {100, 100, 400, 40});
    eng::Slider& slider = track.gameObject().AddComponent<eng::Slider>();
    std::vector<float> changes;
    void SetUp() override {
        UiFixture::SetUp();
        // SetValue(), a shrinking range and a drag all report here, so the list holds every change
        // in order.
        slider.onValueChanged = [this](float v) { changes.push_back(v); };
        slider.onPointerDown = [this] { log.push_back("slider.down"); };
        slider.onPointerUp = [this] { log.push_back("slider.up"); };
        scene.Wake();
    }
};

TEST_F(SliderFixture, ClampsAndNotifiesOnlyOnChange) {
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(7.0f);
    slider.SetValue(-3.0f);
    slider.SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    slider.SetValue(0.25f);
    // Of the calls above, the first 0.5, the 7.0 clamped to 1 and the -3.0 clamped to 0 notify.
    // The repeated 0.5 does not, and the last 0.25 equals the value already set silently.
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f, 0.0f}));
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
    // x = 372 is 0.68 of the track, or 6.8 in the range 0 to 10, which rounds to 7.
    Down(1, 100 + 400 * 0.68f, 120);
    EXPECT_FLOAT_EQ(slider.value(), 7.0f);
    EXPECT_EQ(changes, (std::vector<float>{3.0f, 7.0f}));
}

TEST_F(SliderFixture, DragFollowsThePointerUntilRelease) {
    Down(1, 200, 120);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    Move(1, 400, 900);  // off the slider: still dragging, only x counts
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    // Past the end of the track: the raw fraction would be 4.75, and it is clamped to 1.
    Move(1, 2000, 900);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    Up(1, 2000, 900);
    // The finger was forgotten when it lifted, so this move reaches nothing and the value stays.
    Move(1, 200, 120);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_EQ(TakeLog(), (Log{"slider.down", "slider.up"}));
}

TEST_F(SliderFixture, ADragHoldsStillWhileNotInteractable) {
    Down(1, 200, 120);
    slider.SetInteractable(false);
    // The finger still holds the slider, but the value stays at 0.25 instead of following to 0.75.
    // Its release is still reported.
    Move(1, 400, 120);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    Up(1, 400, 120);
    // A new press is refused outright: no value change and no second slider.down.
    Down(2, 400, 120);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    EXPECT_EQ(TakeLog(), (Log{"slider.down", "slider.up"}));
}

TEST_F(SliderFixture, DrivesFillAndHandleAnchors) {
    // Spans x from 120 to 480. It serves as the rect that the fill and the handle move in, and
    // being a text it does not take pointers from the track.
    auto& area = Make<eng::Text>("area", track.gameObject(), {20, 0, 360, 40});  // inset track
    auto& fill = scene.CreateObject("fill", &area.gameObject()).AddComponent<eng::UiImage>();
    auto& handle = scene.CreateObject("handle", &area.gameObject()).AddComponent<eng::UiImage>();
    fill.Stretch();
    // No width between the anchors, so sizeDelta alone makes the handle 20 wide, while it
    // stretches to the full height. The slider moves these anchors along the area.
    handle.anchorMin = {0, 0};
    handle.anchorMax = {0, 1};
    handle.sizeDelta = {20, 0};
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.SetValue(0.5f);
    // Half of the 360 wide area is 180. The handle is centred on that point, x = 300, so it starts
    // at 290.
    ExpectRect(fill.WorldRect(), 120, 100, 180, 40);
    ExpectRect(handle.WorldRect(), 290, 100, 20, 40);
    // Presses at x = 210. Measured along the whole track that would be 0.275; along the inset area
    // it is 0.25.
    Down(1, 120 + 360 * 0.25f, 120);  // read along the inset track
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    ExpectRect(handle.WorldRect(), 200, 100, 20, 40);
}

// --- Several pointers -----------------------------------------------------------------------

TEST_F(UiFixture, OneFingerHoldsFireWhileAnotherDragsAim) {
    auto& canvas = MakeCanvas("hud");
    eng::Button& fire = MakeButton("fire", canvas.gameObject(), {1600, 100, 200, 200});
    auto& track = Make<eng::UiImage>("aim", canvas.gameObject(), {100, 100, 60, 600});
    auto& aim = track.gameObject().AddComponent<eng::Slider>();
    aim.direction = eng::Slider::Direction::BottomToTop;
    scene.Wake();

    Down(10, 1700, 200);
    Down(11, 130, 250);
    Move(10, 1710, 210);  // the fire finger wobbles: no effect on the aim
    Move(11, 130, 550);
    EXPECT_TRUE(fire.isPressed());
    // The aim track runs from y = 100 to 700, so 550 is (550 - 100) / 600 = 0.75.
    EXPECT_FLOAT_EQ(aim.value(), 0.75f);
    Up(11, 130, 550);  // letting go of the aim leaves fire held
    EXPECT_TRUE(fire.isPressed());
    // The id is free again after its release and starts a new drag, this time from the very bottom
    // of the track.
    Down(11, 130, 100);
    Up(10, 1700, 200);  // and letting go of fire leaves the aim drag alone
    EXPECT_FALSE(fire.isPressed());
    EXPECT_TRUE(aim.isDragging());
    Move(11, 130, 400);
    EXPECT_FLOAT_EQ(aim.value(), 0.5f);
    EXPECT_EQ(TakeLog(), (Log{"fire.enter", "fire.down", "fire.up", "fire.click", "fire.exit"}));
}

// --- Images ---------------------------------------------------------------------------------

TEST_F(UiFixture, FillFanCoversTheFilledPart) {
    auto& canvas = MakeCanvas("canvas");
    auto& image = Make<eng::UiImage>("hearts", canvas.gameObject(), {0, 0, 400, 100});
    // Sized for the largest fan, the full radial one checked further down. FillFan() writes
    // positions and texture coordinates in step and returns how many points it used, 0 when
    // nothing is filled.
    Vec2 p[eng::UiImage::kMaxFanPoints], uv[eng::UiImage::kMaxFanPoints];
    image.SetFillAmount(0.75f - 0.25f * 4);  // clamped at 0
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(image.FillFan(p, uv), 0);
    image.SetFillAmount(0.75f);
    ASSERT_EQ(image.FillFan(p, uv), 4);
    // Three quarters of the width, 300 of 400. Point 2 is the corner opposite point 0, and the
    // texture is cut at the same fraction, not squeezed into the smaller shape.
    EXPECT_EQ(p[2], Vec2(300, 100));
    EXPECT_EQ(uv[2], Vec2(0.75f, 1));
    image.fillOrigin = eng::UiImage::FillOrigin::Right;
    image.FillFan(p, uv);
    // Filled from the right, the 300 wide part begins at 400 - 300 = 100.
    EXPECT_EQ(p[0], Vec2(100, 0));
    image.fillMethod = eng::UiImage::FillMethod::Vertical;
    image.fillOrigin = eng::UiImage::FillOrigin::Top;
    image.FillFan(p, uv);
    // Filled from the top, 75 of the 100 units are covered, so the lower edge is at 25.
    EXPECT_EQ(p[0], Vec2(0, 25));

    image.fillMethod = eng::UiImage::FillMethod::Radial360;
    image.fillOrigin = eng::UiImage::FillOrigin::Bottom;
    image.SetFillAmount(0.25f);  // clockwise from the bottom: bottom middle, corner, left middle
    ASSERT_EQ(image.FillFan(p, uv), 4);
    // A radial fan starts at the centre of the rect, and the points along the border follow.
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
    // The centre, the start, four corners and an end point that is back at the start, the bottom
    // middle.
    EXPECT_NEAR(uv[6].x, 0.5f, 1e-5f);
    EXPECT_NEAR(uv[6].y, 0.0f, 1e-5f);
    image.fillClockwise = false;
    image.SetFillAmount(0.25f);
    image.FillFan(p, uv);
    // Going the other way round from the bottom, the first corner reached is the bottom right.
    EXPECT_NEAR(uv[2].x, 1.0f, 1e-5f);
}

TEST_F(UiFixture, PreserveAspectFitsTheSpriteAtThePivot) {
    auto& canvas = MakeCanvas("canvas");
    auto& image = Make<eng::UiImage>("logo", canvas.gameObject(), {0, 0, 400, 100});
    const eng::Sprite sprite("square", 64, 64, {0.5f, 0.5f}, 100, nullptr);
    image.sprite = &sprite;
    ExpectRect(image.DrawRect(), 0, 0, 400, 100);
    image.preserveAspect = true;
    // A square sprite in a 400 x 100 rect can be at most 100 x 100. The spare width is left on the
    // side away from the pivot.
    ExpectRect(image.DrawRect(), 0, 0, 100, 100);  // pivot bottom left
    image.layout().pivot = {0.5f, 0.5f};
    // Moving the pivot to the centre would shift the rect; this puts it back on 0 to 400 by 0 to
    // 100. The square is then centred on x = 200 and starts at 150.
    image.anchoredPosition = {200, 50};
    ExpectRect(image.DrawRect(), 150, 0, 100, 100);
}

// --- Scroll areas -------------------------------------------------------------------------

struct ScrollFixture : UiFixture {
    eng::Canvas& canvas = MakeCanvas("credits");
    eng::ScrollArea& view =
        Make<eng::ScrollArea>("view", canvas.gameObject(), {100, 100, 400, 300});
    // MakeBlock() reads view, and the link below is created on the block, so these members must
    // keep their order.
    eng::UiImage& block = MakeBlock();
    eng::Button& inBlock = MakeButton("link", block.gameObject(), {0, 0, 100, 100});

    // A 1000-high block hanging from the top of the viewport.
    eng::UiImage& MakeBlock() {
        auto& b = scene.CreateObject("block", &view.gameObject()).AddComponent<eng::UiImage>();
        // Both anchors sit on the viewport's top edge and span its width. With the pivot at the
        // top as well, the block reaches from y = 400 down to -600.
        b.anchorMin = {0, 1};
        b.anchorMax = {1, 1};
        b.pivot = {0.5f, 1};
        b.sizeDelta = {0, 1000};
        view.content = &b;
        return b;
    }
    void SetUp() override {
        UiFixture::SetUp();
        scene.Wake();
    }
};

TEST_F(ScrollFixture, NormalisedPositionMovesTheContent) {
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);  // top at the top
    view.SetVerticalNormalizedPosition(0.0f);
    ExpectRect(block.WorldRect(), 100, 100, 400, 1000);  // bottom at the bottom
    view.SetVerticalNormalizedPosition(0.5f);
    // The block is 700 higher than the viewport, so halfway is 350 from either end: its bottom is
    // 350 below the viewport's, at -250.
    EXPECT_NEAR(block.WorldRect().y, 100 - 350, 1e-3f);
    view.ScrollBy(100);
    // Scrolling by a positive amount goes towards the end: 350 + 100 = 450 units from the top
    // leaves 250 of the 700. The position counts down from 1 at the top to 0 at the bottom.
    EXPECT_NEAR(view.verticalNormalizedPosition(), 250.0f / 700.0f, 1e-5f);
    view.ScrollBy(5000);  // never past the end
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0.0f);
    view.ScrollBy(-5000);
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);
    block.sizeDelta.y = 200;  // shorter than the view: nothing to scroll
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollFixture, ContentOutsideTheViewportIsClippedForDrawingAndPointers) {
    // At the top position the link (the block's bottom 100 units) lies below the viewport.
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {150, -550}), nullptr);
    // Brings the link up from -600..-500 to 100..200, inside the viewport, where it can be hit.
    view.SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {150, 150}), &inBlock);
    struct Recorder {
        std::vector<std::string> events;
        void Draw(const eng::Graphic& g, const Rect&) { events.push_back(g.gameObject().name()); }
        // Cast to int so that the text reads "100" and not "100.000000".
        void PushClip(const Rect& r) { events.push_back("clip " + std::to_string(int(r.y))); }
        void PopClip() { events.push_back("pop"); }
    } recorder;
    eng::UiDrawOrder::Visit(scene, recorder);
    // The clip is the viewport's and has to enclose the whole content, nested widgets included.
    // The view itself clips but draws nothing.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"clip 100", "block", "link", "pop"}));
}

// --- No allocation --------------------------------------------------------------------------

TEST_F(UiFixture, PointerEventsAndFramesAllocateNothing) {
    auto& canvas = MakeCanvas("hud");
    eng::Button& fire = MakeButton("fire", canvas.gameObject(), {1600, 100, 200, 200});
    // Replaces the logging callbacks from MakeButton(), as growing the log would count as
    // allocations.
    fire.onPointerDown = fire.onPointerUp = fire.onClick = [] {};
    fire.onPointerEnter = fire.onPointerExit = [] {};
    auto& track = Make<eng::UiImage>("aim", canvas.gameObject(), {100, 100, 60, 600});
    auto& aim = track.gameObject().AddComponent<eng::Slider>();
    float last = 0;
    aim.onValueChanged = [&last](float v) { last = v; };
    scene.Wake();
    // Runs a few frames before the mark, so that anything set up on the first ones stays out of
    // the count.
    backend.RunFrames(2);

    const auto mark = eng::CountingAllocator::Mark();
    for (int i = 0; i < 50; ++i) {
        Down(3, 1700, 200);
        Down(4, 130, 150);
        // Climbs a little further each round, up to y = 640, or 0.9 of the track, so the slider
        // has a real change to report.
        Move(4, 130, 150.0f + i * 10);
        input.PointerMove(eng::UiInput::kMousePointer, Px(1700, 200 + i));
        Up(3, 1700, 200);
        input.PointerCancel(4);
        backend.RunFrames(1);
    }
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    // Shows that the drags did reach the slider; a count of zero would mean little if the events
    // had gone nowhere.
    EXPECT_GT(last, 0.0f);
}

}  // namespace
