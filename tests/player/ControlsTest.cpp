/*
 * Tests the player's controls in a running game: the fire button's repeat, the reload and grenade
 * buttons that lock each other, the aim slider, and the keys and pad buttons mapped to them. Input
 * goes in through the fixture's helpers, the widgets or the input actions, and the results are
 * read from recorded events and game state. The last fixture holds fire through the player's
 * death, by finger and by key.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "player/AimSlider.h"
#include "player/GrenadeButtonBehaviour.h"
#include "player/PlayerAnimsManager.h"

namespace {

using testing_game::PlayerFixture;

class ControlsTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlaying());
        ASSERT_TRUE(backend.RunUntil([this] { return changer().canFireWeapon; }, 60));
        // Room for 256 values up front, so recording an aim event does not normally allocate.
        aims.reserve(256);
        GameEvents::OnAimSliderMoved.Subscribe(this, &OnAim);
    }
    void TearDown() override {
        // Unsubscribes before the base class tears down, since the event holds a raw pointer to
        // this fixture.
        GameEvents::OnAimSliderMoved.Unsubscribe(this, &OnAim);
        PlayerFixture::TearDown();
    }
    // The event calls a plain function with a context pointer, which is cast back to the fixture
    // here.
    static void OnAim(void* self, float v) { static_cast<ControlsTest*>(self)->aims.push_back(v); }

    // Fire events raised over the next frames.
    int FireEventsOver(int frames) {
        // Counts by difference, so events from earlier in the test do not matter.
        const int before = shots.fireEvents;
        backend.RunFrames(frames);
        return shots.fireEvents - before;
    }
    // Reads the first animator whose controller has the aimValue parameter. If none has it, the
    // result is -1, which matches no aim used in these tests.
    float AimParameter() const {
        for (eng::Animator* a : PlayerAnimsManager::_playerAnims->playerAnims)
            if (a->controller->FindParameter("aimValue") >= 0) return a->GetFloat("aimValue");
        return -1.0f;
    }
    GrenadeButtonBehaviour& grenade() { return *refs.grenadeButton; }

    std::vector<float> aims;
};

TEST_F(ControlsTest, FireRepeatsEveryFrameFromThePressAndASecondPressAddsNoRepeat) {
    const int before = shots.fireEvents;
    PressFire();
    EXPECT_EQ(shots.fireEvents, before + 1);  // in the frame of the press
    EXPECT_EQ(FireEventsOver(10), 10);
    PressFire();
    // Two running repeats would raise 20 events in 10 frames.
    EXPECT_EQ(FireEventsOver(10), 10);
    ReleaseFire();
    EXPECT_EQ(FireEventsOver(10), 0);
}

TEST_F(ControlsTest, APressRightAfterAReleaseStartsOneRepeatOnly) {
    PressFire();
    backend.RunFrames(3);
    ReleaseFire();
    PressFire();
    // No frame runs between the release and the new press, so the old repeat gets no chance to
    // notice the release on its own. If it survived, this would be 20.
    EXPECT_EQ(FireEventsOver(10), 10);
    ReleaseFire();
}

TEST_F(ControlsTest, HoldingFireThroughAReloadStopsTheRepeat) {
    PressFire();
    ASSERT_TRUE(backend.RunUntil([this] { return active().needsToReload; }, 10 * 60));
    EXPECT_FALSE(refs.fireButton->button->interactable());
    PressReload();
    // The reload press ends the hold but makes the button usable again, so firing needs a new
    // press even though the finger never left.
    EXPECT_FALSE(refs.fireButton->isFiring);
    EXPECT_TRUE(refs.fireButton->button->interactable());
    ASSERT_TRUE(backend.RunUntil([this] { return !active().isReloading; }, 3 * 60));
    // Still held, but nothing fires until the next press.
    EXPECT_EQ(FireEventsOver(30), 0);
    // A full clip confirms that no round was spent during those frames.
    EXPECT_EQ(active().roundsRemaining, active().roundsPerClip);
    ReleaseFire();
    PressFire();
    EXPECT_GT(FireEventsOver(5), 0);
    ReleaseFire();
}

TEST_F(ControlsTest, HoldingFireThroughAWeaponChangeStopsTheRepeat) {
    PressFire();
    backend.RunFrames(5);
    changer().UpdateWeaponType(kRifle);
    EXPECT_FALSE(refs.fireButton->isFiring);
    // Runs for 60 frames so that a repeat which was merely paused by the change would have time to
    // come back.
    EXPECT_EQ(FireEventsOver(60), 0);
    ReleaseFire();
}

TEST_F(ControlsTest, TheGrenadeIsLockedFromTheReloadPressToTheReloadsEnd) {
    game->GotGrenade();
    eng::Button& button = *grenade().uiButton;
    EXPECT_TRUE(button.IsInteractable());
    EmptyClip();
    PressReload();
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(grenade().buttonImage->color, grenade().buttonLockedColour);
    EXPECT_EQ(grenade().buttonText->color, grenade().textLockedColour);
    // Called directly, past the disabled button, so the method itself has to refuse while the
    // reload runs.
    grenade().ThrowGrenade();
    EXPECT_TRUE(game->hasGrenade);
    EXPECT_FALSE(game->throwingGrenade);

    ASSERT_TRUE(backend.RunUntil([this] { return !active().isReloading; }, 3 * 60));
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_EQ(grenade().buttonImage->color, grenade().buttonDefaultColour);
    EXPECT_EQ(grenade().buttonText->color, eng::Color::White());
    grenade().ThrowGrenade();
    EXPECT_FALSE(game->hasGrenade);
    EXPECT_TRUE(game->throwingGrenade);
}

TEST_F(ControlsTest, TheThrowLocksTheReloadControlUntilTheBlastEnds) {
    game->GotGrenade();
    EmptyClip();
    grenade().ThrowGrenade();
    // The throw hides both controls at once, the reload through its canvas and the grenade by a
    // scale of zero, with no frame run in between.
    EXPECT_FALSE(refs.reloadButton->reloadParentCanvas->enabled());
    EXPECT_EQ(data->grenadeUiTransform->localScale(), 0.0f);
    EXPECT_TRUE(game->playerIsInvincible);
    ASSERT_TRUE(backend.RunUntil([this] { return !game->throwingGrenade; }, 5 * 60));
    EXPECT_TRUE(refs.reloadButton->reloadParentCanvas->enabled());
    EXPECT_FALSE(game->playerIsInvincible);
}

TEST_F(ControlsTest, TheSliderDoesNothingDuringAThrowAndTheAimGoesBackToTheDefault) {
    refs.aimSlider->aimSlider->SetValue(0.2f);
    EXPECT_EQ(aims.back(), 0.2f);
    // The aim event is raised inside SetValue, but the animator's parameter is read after a frame
    // has run.
    backend.RunFrames(1);
    EXPECT_FLOAT_EQ(AimParameter(), 0.2f);

    game->GotGrenade();
    grenade().ThrowGrenade();
    // Starting the throw sends the default aim of 0.6 in place of the player's 0.2.
    EXPECT_FLOAT_EQ(aims.back(), 0.6f);
    // Cleared so that an empty list proves the next move raised no aim event.
    aims.clear();
    refs.aimSlider->aimSlider->SetValue(0.9f);
    EXPECT_TRUE(aims.empty());
    backend.RunFrames(1);
    EXPECT_FLOAT_EQ(AimParameter(), 0.6f);
    // The widget shows its own place; the aim stays at the default until it moves again.
    ASSERT_TRUE(backend.RunUntil([this] { return !game->throwingGrenade; }, 5 * 60));
    EXPECT_FLOAT_EQ(refs.aimSlider->aimSlider->value(), 0.9f);
    EXPECT_FLOAT_EQ(AimParameter(), 0.6f);
    // Differs from the 0.9 the widget already shows, so it is a real move and the aim follows
    // again.
    refs.aimSlider->aimSlider->SetValue(0.8f);
    EXPECT_EQ(aims.back(), 0.8f);
}

TEST_F(ControlsTest, ResetPutsTheAimBackWithoutMovingTheWidget) {
    refs.aimSlider->aimSlider->SetValue(0.1f);
    GameEvents::ResetTheGame();
    // The reset sends the default aim, but the widget keeps its 0.1, so the two disagree until the
    // slider is next moved.
    EXPECT_FLOAT_EQ(aims.back(), 0.6f);
    EXPECT_FLOAT_EQ(refs.aimSlider->aimSlider->value(), 0.1f);
    EXPECT_TRUE(refs.aimSlider->aimSlider->interactable());
}

TEST_F(ControlsTest, KeysAndPadButtonsPressTheSameControls) {
    eng::InputActions& actions = *refs.inputActions;
    refs.hudCanvas->SetEnabled(true);
    actions.KeyDown("Space");
    EXPECT_TRUE(refs.fireButton->isFiring);
    EXPECT_GT(FireEventsOver(3), 0);
    actions.KeyUp("Space");
    EXPECT_FALSE(refs.fireButton->isFiring);

    const float before = refs.aimSlider->aimSlider->value();
    actions.KeyDown("Pad DpUp");
    // The pad key is held for a quarter of a second and the slider must have climbed by the time
    // it is let go.
    backend.RunSeconds(0.25);
    actions.KeyUp("Pad DpUp");
    EXPECT_GT(refs.aimSlider->aimSlider->value(), before);
    EXPECT_FLOAT_EQ(aims.back(), refs.aimSlider->aimSlider->value());

    EmptyClip();
    actions.KeyDown("R");
    actions.KeyUp("R");
    EXPECT_TRUE(active().isReloading);
}

// Fire held, by a finger or a key, through the killing blow: the controls hide with the
// game over and let go of the press, and the dead character fires no further shot.
class FireHeldAtDeathTest : public ControlsTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Centre of the fire button as a screen pixel. Canvas units are divided by the units per pixel
    // and y is flipped, as pixels count from the top. On a screen 2160 high with 0.5 units per
    // pixel, the canvas point (1700, 200) becomes (3400, 2160 - 400) = (3400, 1760).
    eng::Vec2 FireButtonPixel() const {
        const eng::Widget::Rect r = refs.fireButton->button->WorldRect();
        const float k = eng::Canvas::UnitsPerPixel();
        return {(r.x + r.width * 0.5f) / k,
                static_cast<float>(eng::Screen::height()) - (r.y + r.height * 0.5f) / k};
    }
};

TEST_P(FireHeldAtDeathTest, TheShotsStopWithTheGame) {
    const bool byFinger = GetParam();
    refs.hudCanvas->SetEnabled(true);
    if (byFinger)
        refs.uiInput->PointerDown(1, FireButtonPixel());
    else
        refs.inputActions->KeyDown("Space");
    ASSERT_TRUE(refs.fireButton->isFiring);
    backend.RunFrames(5);
    // Shots must be flowing before the blow, or their stopping would prove nothing.
    ASSERT_GT(game->bulletsFired, 0);
    // One point of health left, so a single strike ends the game.
    game->playerHealthStatus = 1;
    StrikePlayer();
    ASSERT_FALSE(game->gameBeingPlayed);
    // Taken right after the blow with fire still held; neither the finger nor the key is released
    // in this test.
    const int fired = game->bulletsFired;
    const int kicks = shots.kickbacks;
    backend.RunSeconds(3.0);  // the slow motion after the blow
    EXPECT_EQ(game->bulletsFired, fired);
    EXPECT_EQ(shots.kickbacks, kicks);
    EXPECT_FALSE(refs.fireButton->isFiring);
}

INSTANTIATE_TEST_SUITE_P(Holds, FireHeldAtDeathTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Finger" : "Key"; });

}  // namespace
