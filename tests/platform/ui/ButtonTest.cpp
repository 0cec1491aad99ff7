/*
 * Drives a button through sequences of pointer events and compares the callbacks it logs with an
 * exact expected order. Events enter through the fixture's Down, Move and Up or straight through
 * input, and TakeLog empties the log, so a second comparison in one test sees only what happened
 * since the first. A press that ends early shows up as b.up without b.click. A touch stops
 * hovering when it lifts, which logs b.exit, while the mouse goes on hovering after its release.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace testing_ui;

// The button covers x 100 to 300 and y 100 to 200, so (150, 150) is on it and (900, 900) is on
// nothing. The button's initialiser uses canvas, so canvas must be declared first. SetUp wakes the
// scene with these two in it; a test that adds widgets calls Wake again.
struct ButtonFixture : UiFixture {
    eng::Canvas& canvas = MakeCanvas("canvas");
    eng::Button& button = MakeButton("b", canvas.gameObject(), {100, 100, 200, 100});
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
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(input.pointerCount(), 0);
}

TEST_F(ButtonFixture, ReleaseOutsideGivesUpWithoutClick) {
    Down(1, 150, 150);
    Move(1, 900, 900);  // the press stays captured while the finger leaves
    EXPECT_EQ(input.HeldBy(1), &button);
    Up(1, 900, 900);
    // Capture keeps the press but not the hover: b.exit comes from the move, before the release
    // sends b.up.
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.exit", "b.up"}));
}

TEST_F(ButtonFixture, AHoldingFingerIsOverItsWidgetOrNothingTheMouseOverWhatItCrosses) {
    MakeButton("c", canvas.gameObject(), {400, 100, 200, 100});
    scene.Wake();
    Down(1, 150, 150);
    Move(1, 450, 150);  // over c, but the finger holds b
    Move(1, 160, 150);  // back over b
    Up(1, 160, 150);
    // c logs nothing although the finger crossed it, and the click counts because the finger was
    // back over b when it lifted.
    EXPECT_EQ(TakeLog(),
              (Log{"b.enter", "b.down", "b.exit", "b.enter", "b.up", "b.click", "b.exit"}));
    Down(eng::UiInput::kMousePointer, 150, 150);
    Move(eng::UiInput::kMousePointer, 450, 150);
    Up(eng::UiInput::kMousePointer, 450, 150);
    // The mouse enters c while b is still held. There is no c.exit at the end, because the mouse
    // stays over c after the release.
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.exit", "c.enter", "b.up"}));
}

TEST_F(ButtonFixture, NonInteractableIgnoresPressesButStillHovers) {
    button.SetInteractable(false);
    Down(1, 150, 150);
    Up(1, 150, 150);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.exit"}));
}

TEST_F(ButtonFixture, LockedWhileHeldReleasesWithoutClick) {
    Down(1, 150, 150);
    button.SetInteractable(false);
    Up(1, 150, 150);
    // The log is read only after the release, so this fixes the order of the events but not which
    // of the two calls sent b.up.
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.exit"}));
}

TEST_F(ButtonFixture, CanvasHiddenWhileHeldReleasesWithoutClick) {
    Down(1, 150, 150);
    canvas.SetEnabled(false);  // pause while fire is held
    Up(1, 150, 150);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.exit"}));
}

TEST_F(ButtonFixture, DeactivatedWhileHeldReleasesAtOnce) {
    Down(1, 150, 150);
    button.gameObject().SetActive(false);
    // The log is read before any pointer goes up, so b.up and b.exit must come from SetActive
    // itself.
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.exit"}));
    button.gameObject().SetActive(true);
    Down(2, 150, 150);  // a new press after it came back...
    Up(1, 150, 150);    // ...is not ended by the old pointer
    EXPECT_TRUE(button.isPressed());
    Up(2, 150, 150);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
}

TEST_F(ButtonFixture, AClickThatHidesTheButtonLeavesNothingBehind) {
    // This replaces the callback MakeButton installed, so it has to log b.click itself.
    button.onClick = [this] {
        log.push_back("b.click");
        button.gameObject().SetActive(false);  // the menu closes
    };
    Down(1, 150, 150);
    Up(1, 150, 150);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
    button.gameObject().SetActive(true);
    EXPECT_FALSE(button.isPressed());
    EXPECT_FALSE(button.isHovered());
    // The tint has to be back to normal as well, or the button would reappear looking pressed or
    // highlighted.
    EXPECT_EQ(button.targetGraphic->tint(), button.normalColor);
}

TEST_F(ButtonFixture, APressThatHidesTheButtonIsOverAtOnce) {
    bool hide = true;
    // The exchange hides the button on the first press only, so the second finger's press can
    // last. This replaces the logging callback, which is why the test checks state and not the
    // log.
    button.onPointerDown = [this, &hide] {
        if (std::exchange(hide, false)) button.gameObject().SetActive(false);
    };
    Down(1, 150, 150);
    button.gameObject().SetActive(true);
    Down(2, 150, 150);
    Up(1, 150, 150);  // the first finger's release must not end the second press
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(input.HeldBy(1), nullptr);
}

TEST_F(ButtonFixture, ASecondDownOfOnePointerCancelsTheFirst) {
    Down(1, 150, 150);
    // The same id goes down again on empty canvas. The old press has to end here without a click,
    // since no later release will come for it.
    Down(1, 900, 900);  // its up was lost
    EXPECT_FALSE(button.isPressed());
    Up(1, 900, 900);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.exit"}));
}

TEST_F(ButtonFixture, CancelReleasesWithoutClick) {
    Down(1, 150, 150);
    input.PointerCancel(1);
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.exit"}));
    EXPECT_EQ(input.pointerCount(), 0);
}

TEST_F(ButtonFixture, TwoFingersOnOneButtonPressItOnce) {
    Down(1, 150, 150);
    Down(2, 160, 150);
    Up(1, 150, 150);
    EXPECT_TRUE(button.isPressed());  // the second finger still holds it
    Up(2, 160, 150);
    // The second finger adds no enter or down of its own, and the click waits for the last finger
    // to lift.
    EXPECT_EQ(TakeLog(), (Log{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
}

TEST_F(ButtonFixture, MouseHoverTintsAndEntersOnce) {
    auto* image = button.gameObject().GetComponent<eng::UiImage>();
    ASSERT_EQ(button.targetGraphic, image);
    button.highlightedColor = eng::Color(1, 1, 0);
    button.pressedColor = eng::Color(1, 0, 0);
    button.disabledColor = eng::Color(0, 0, 0, 0.5f);
    // The image's own colour is multiplied by the button's tint when drawn: 0.5 grey under the
    // yellow highlight (1, 1, 0) gives (0.5, 0.5, 0).
    image->color = eng::Color(0.5f, 0.5f, 0.5f);
    using M = eng::UiInput;
    input.PointerMove(M::kMousePointer, Px(150, 150));
    input.PointerMove(M::kMousePointer, Px(160, 150));
    EXPECT_EQ(image->tint(), eng::Color(1, 1, 0));
    EXPECT_EQ(image->DrawColor(), eng::Color(0.5f, 0.5f, 0));
    input.PointerDown(M::kMousePointer, Px(160, 150));
    EXPECT_EQ(image->tint(), eng::Color(1, 0, 0));
    input.PointerUp(M::kMousePointer, Px(160, 150));
    EXPECT_EQ(image->tint(), eng::Color(1, 1, 0));  // the mouse still hovers
    // Unlike a touch, the mouse stays on record after its release.
    EXPECT_EQ(input.pointerCount(), 1);
    // Disabling changes the tint but does not end the hover, so the log below has a single b.enter
    // and its b.exit comes only with the move away.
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
    // These fingers hit nothing, yet each takes up a pointer slot, so the next new id is refused
    // until CancelAll frees them.
    for (int id = 0; id < eng::UiInput::kMaxPointers; ++id) Down(id, 900, 900);
    Down(99, 150, 150);  // one too many
    EXPECT_FALSE(button.isPressed());
    input.CancelAll();
    EXPECT_EQ(input.pointerCount(), 0);
    Down(99, 150, 150);
    EXPECT_TRUE(button.isPressed());
}

}  // namespace
