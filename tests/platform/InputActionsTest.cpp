/*
 * Checks how eng::InputActions turns keys into named actions, and actions into presses of a button
 * or movement of a slider. The fixture builds both controls on one canvas, maps four keys to three
 * actions and binds those actions; the button's handlers write to a log that the tests compare.
 * The button reacts at once to key and action calls, while the slider moves as the headless
 * backend runs frames with its action held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/testing/CountingAllocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"

namespace {

using Log = std::vector<std::string>;

// A HUD with a fire button and an aim slider, bound to keys as the game does.
struct ActionsFixture : ::testing::Test {
    Log log;
    eng::Scene scene;
    eng::HeadlessBackend backend{scene};
    eng::GameObject& system = scene.CreateObject("eventSystem");
    eng::UiInput& input = system.AddComponent<eng::UiInput>();
    eng::InputActions& actions = system.AddComponent<eng::InputActions>();
    eng::Canvas& hud = scene.CreateObject("hud").AddComponent<eng::Canvas>();
    // Members are built in declaration order: MakeButton and MakeSlider parent their objects to
    // hud, and the action ids come from actions, so both must stand above.
    eng::Button& fire = MakeButton();
    eng::Slider& aim = MakeSlider();
    int fireAction = actions.DefineAction("Fire");
    int aimUp = actions.DefineAction("AimUp");
    int aimDown = actions.DefineAction("AimDown");

    eng::Button& MakeButton() {
        auto& go = scene.CreateObject("fire", &hud.gameObject());
        go.AddComponent<eng::UiImage>().Anchor({1, 0}, {-100, 100}, {200, 200});
        auto& b = go.AddComponent<eng::Button>();
        b.onPointerDown = [this] { log.push_back("down"); };
        b.onPointerUp = [this] { log.push_back("up"); };
        b.onClick = [this] { log.push_back("click"); };
        return b;
    }

    eng::Slider& MakeSlider() {
        auto& go = scene.CreateObject("aim", &hud.gameObject());
        go.AddComponent<eng::UiImage>().Anchor({0, 0}, {100, 100}, {60, 600});
        auto& s = go.AddComponent<eng::Slider>();
        s.direction = eng::Slider::Direction::BottomToTop;
        s.SetValue(0.5f);
        return s;
    }

    void SetUp() override {
        eng::Screen::Set(1920, 1080);
        eng::Screen::SetSafeArea({0, 0, 1920, 1080});
        actions.MapKey("Space", fireAction);
        actions.MapKey("Pad A", fireAction);
        actions.MapKey("Up", aimUp);
        actions.MapKey("Down", aimDown);
        actions.BindButton(fireAction, fire);
        // Opposite rates in slider units per second: a held Up adds 0.5 a second, a held Down
        // takes 0.5 away.
        actions.BindSlider(aimUp, aim, 0.5f);
        actions.BindSlider(aimDown, aim, -0.5f);
        scene.Wake();
    }
};

TEST_F(ActionsFixture, KeyPressesTheButtonLikeAPointer) {
    EXPECT_EQ(actions.DefineAction("Fire"), fireAction);
    EXPECT_EQ(actions.FindAction("Nope"), -1);
    actions.KeyDown("space");  // names match whatever their case
    EXPECT_TRUE(fire.isPressed());
    // A repeated KeyDown adds no second down to the log, and a single KeyUp still ends the hold.
    actions.KeyDown("Space");  // key repeat
    actions.KeyUp("Space");
    EXPECT_EQ(log, (Log{"down", "up", "click"}));
    EXPECT_FALSE(fire.isPressed());
}

TEST_F(ActionsFixture, ButtonBindingActsOnlyWhenShownAndInteractable) {
    struct Case {
        const char* name;
        bool interactableAtPress, shownAtPress, interactableAtRelease;
        Log expected;
    };
    // Each row gives the state at press and at release. A press refused while locked or hidden
    // logs nothing, even if the button is usable again at release; a button locked while held
    // still gets its up, but no click.
    const Case cases[] = {
        {"usable", true, true, true, {"down", "up", "click"}},
        {"locked", false, true, true, {}},
        {"hidden", true, false, true, {}},
        {"lockedWhileHeld", true, true, false, {"down", "up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        fire.SetInteractable(c.interactableAtPress);
        hud.SetEnabled(c.shownAtPress);
        actions.ActionDown("Fire");
        fire.SetInteractable(c.interactableAtRelease);
        hud.SetEnabled(true);
        actions.ActionUp("Fire");
        EXPECT_EQ(log, c.expected);
        fire.SetInteractable(true);
    }
}

TEST_F(ActionsFixture, AnActionIsHeldWhileAnyOfItsKeysIs) {
    actions.KeyDown("Space");
    actions.KeyDown("Pad A");
    actions.KeyUp("Space");
    // Two keys hold the action, so one release changes nothing; up and click come with the last.
    EXPECT_TRUE(actions.IsHeld(fireAction));
    EXPECT_TRUE(fire.isPressed());
    actions.KeyUp("Pad A");
    EXPECT_EQ(log, (Log{"down", "up", "click"}));
    actions.KeyUp("Pad A");  // an unmatched release does nothing
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionsFixture, KeyAndFingerHoldTheSameButton) {
    input.PointerDown(1, {1820, 880});
    // The finger already holds the button, so this press logs no second down.
    actions.KeyDown("Space");
    input.PointerUp(1, {1820, 880});
    EXPECT_TRUE(fire.isPressed());  // the key still holds it
    actions.KeyUp("Space");
    EXPECT_EQ(log, (Log{"down", "up", "click"}));
}

// Focus loss lets go of everything held, but a key held through an alt-tab clicks nothing
// (a held grenade key must not throw the grenade).
TEST_F(ActionsFixture, ReleaseAllLetsGoWithoutClick) {
    actions.KeyDown("Space");
    actions.KeyDown("Up");
    actions.ReleaseAll();
    EXPECT_FALSE(actions.IsHeld(fireAction));
    EXPECT_FALSE(actions.IsHeld(aimUp));
    EXPECT_EQ(log, (Log{"down", "up"}));
}

TEST_F(ActionsFixture, SliderMovesInRealTimeEvenWhenPaused) {
    // Scaled time stands still from here on, so any movement must come from unscaled time.
    eng::Time::SetTimeScale(0.0f);
    std::vector<float> seen;
    aim.onValueChanged = [&seen](float v) { seen.push_back(v); };
    actions.KeyDown("Up");
    backend.RunFrames(30);  // half a second at 60 frames a second
    // 0.5 a second for half a second adds 0.25 to the starting 0.5.
    EXPECT_NEAR(aim.value(), 0.75f, 1e-3f);
    EXPECT_EQ(seen.size(), 30u);
    backend.RunFrames(60);  // stops at the top
    EXPECT_FLOAT_EQ(aim.value(), 1.0f);
    actions.KeyUp("Up");
    actions.KeyDown("Down");
    // Six frames take off 0.05. Had the time spent pushing against the top been stored, the value
    // would still stand at 1.
    backend.RunFrames(6);
    EXPECT_NEAR(aim.value(), 0.95f, 1e-3f);  // no stored overshoot at the end of the range
    actions.KeyUp("Down");
    backend.RunFrames(6);
    EXPECT_NEAR(aim.value(), 0.95f, 1e-3f);
    // The time scale is global and the fixture does not reset it.
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(ActionsFixture, SliderBindingHoldsStillWhileLockedOrHidden) {
    actions.KeyDown("Up");
    aim.SetInteractable(false);
    backend.RunFrames(10);
    aim.SetInteractable(true);
    hud.SetEnabled(false);
    backend.RunFrames(10);
    // Up stays held throughout. The 20 frames spent locked or hidden add nothing and are not made
    // up for later: of the final value only the last 6 frames count, 6/60 x 0.5 = 0.05.
    EXPECT_FLOAT_EQ(aim.value(), 0.5f);
    hud.SetEnabled(true);
    backend.RunFrames(6);
    EXPECT_NEAR(aim.value(), 0.55f, 1e-3f);
}

TEST_F(ActionsFixture, WholeNumberSliderStepsAsFractionsAddUp) {
    aim.SetMaxValue(10);
    aim.SetWholeNumbers(true);
    aim.SetValue(5);
    actions.BindSlider(aimUp, aim, 4.5f);  // plus 0.5: five a second in all
    actions.KeyDown("Up");
    // Each frame is worth 5/60 of a step, far less than a whole number, so the slider moves only
    // if the fractions are kept between frames.
    backend.RunFrames(60);
    EXPECT_FLOAT_EQ(aim.value(), 10.0f);
    actions.KeyUp("Up");
    aim.SetValue(5);
    actions.KeyDown("Up");
    backend.RunFrames(12);  // a fifth of a second: one step
    EXPECT_FLOAT_EQ(aim.value(), 6.0f);
}

TEST_F(ActionsFixture, UnknownNamesAreIgnored) {
    actions.ActionDown("Jump");
    actions.KeyDown("F13");
    // No defined action has the id 42 or -1, so neither call may link X to the button.
    actions.MapKey("X", 42);
    actions.BindButton(-1, fire);
    actions.KeyDown("X");
    backend.RunFrames(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionsFixture, KeysAndFramesAllocateNothing) {
    aim.onValueChanged = [](float) {};
    // Each round logs six entries, two presses of three, so 50 rounds and the warm-up make 303.
    // Reserving room keeps the log's own growth out of the measurement.
    log.reserve(1000);
    actions.KeyDown("Space");
    actions.KeyUp("Space");
    backend.RunFrames(2);
    const auto mark = eng::CountingAllocator::Mark();
    for (int i = 0; i < 50; ++i) {
        actions.KeyDown(i % 2 ? "Up" : "Down");
        actions.KeyDown("Space");
        backend.RunFrames(1);
        actions.KeyUp("Space");
        actions.ActionDown(fireAction);
        actions.ActionUp(fireAction);
        actions.KeyUp(i % 2 ? "Up" : "Down");
    }
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
}

}  // namespace
