/*
 * Drives a HUD holding a fire button and an aim slider with several pointers at once. One test
 * checks that each finger keeps its own press or drag whatever the other finger does. The other
 * replays presses, drags, mouse moves and cancels, and checks that nothing is allocated between a
 * mark and the end of the loop.
 */
#include <gtest/gtest.h>

#include "platform/testing/CountingAllocator.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace testing_ui;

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
    // The track runs from y 100 to y 700, so a finger at 550 gives (550 - 100) / 600 = 0.75.
    EXPECT_FLOAT_EQ(aim.value(), 0.75f);
    Up(11, 130, 550);  // letting go of the aim leaves fire held
    EXPECT_TRUE(fire.isPressed());
    Down(11, 130, 100);
    Up(10, 1700, 200);  // and letting go of fire leaves the aim drag alone
    EXPECT_FALSE(fire.isPressed());
    EXPECT_TRUE(aim.isDragging());
    Move(11, 130, 400);
    EXPECT_FLOAT_EQ(aim.value(), 0.5f);
    EXPECT_EQ(TakeLog(), (Log{"fire.enter", "fire.down", "fire.up", "fire.click", "fire.exit"}));
}

TEST_F(UiFixture, PointerEventsAndFramesAllocateNothing) {
    auto& canvas = MakeCanvas("hud");
    eng::Button& fire = MakeButton("fire", canvas.gameObject(), {1600, 100, 200, 200});
    fire.onPointerDown = fire.onPointerUp = fire.onClick = [] {};
    fire.onPointerEnter = fire.onPointerExit = [] {};
    auto& track = Make<eng::UiImage>("aim", canvas.gameObject(), {100, 100, 60, 600});
    auto& aim = track.gameObject().AddComponent<eng::Slider>();
    float last = 0;
    aim.onValueChanged = [&last](float v) { last = v; };
    scene.Wake();
    // Waking and the first two frames come before the mark, so what they allocate is not counted.
    backend.RunFrames(2);

    const auto mark = eng::CountingAllocator::Mark();
    for (int i = 0; i < 50; ++i) {
        Down(3, 1700, 200);
        Down(4, 130, 150);
        Move(4, 130, 150.0f + i * 10);
        input.PointerMove(eng::UiInput::kMousePointer, Px(1700, 200 + i));
        Up(3, 1700, 200);
        input.PointerCancel(4);
        backend.RunFrames(1);
    }
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    // Shows that the drags reached the slider; a count of zero would mean little if its callback
    // had not run.
    EXPECT_GT(last, 0.0f);
}

}  // namespace
