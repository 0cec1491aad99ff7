/*
 * Turns average rates into random choices for a frame and carries them out through PlayerHands. In
 * Act a running pause, or a resume still to be tapped, takes up the whole frame; otherwise the
 * frame may open a pause, toggle fire, tap buttons and move the aim drag on. BeginGame reseeds the
 * generator and clears the state that Act carries from frame to frame.
 */
#include "tools/autoplay/RandomPolicy.h"

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "tools/autoplay/PlayerHands.h"

namespace {

// Average rates, per second of real time.
constexpr float kFirePresses = 1.5f;
constexpr float kFireReleases = 1.0f;
constexpr float kDrags = 1.0f;
constexpr float kReloadTaps = 0.5f;
constexpr float kGrenadeTaps = 0.2f;
constexpr float kPauses = 0.05f;
// A drag takes 0.1 to 0.6 s; a pause lasts 0.5 to 3 s.
constexpr float kShortestDrag = 0.1f;
constexpr float kLongestDrag = 0.6f;
constexpr float kShortestPause = 0.5f;
constexpr float kLongestPause = 3.0f;

}  // namespace

void RandomPolicy::BeginGame(std::uint32_t seed) {
    random_.seed(seed);
    dragDone_ = 1.0f;
    pauseLeft_ = 0.0f;
    resuming_ = false;
}

void RandomPolicy::EndGame() {
    // A game cut while paused is left from the pause menu itself.
    pauseLeft_ = 0.0f;
    resuming_ = false;
    dragDone_ = 1.0f;
    hands_.LiftAll();
}

bool RandomPolicy::Chance(float perSecond) {
    // A rate of 0.5 with a 0.02 s frame gives a chance of 0.01. One call yields at most one event,
    // however high the rate.
    return Uniform(0.0f, 1.0f) < perSecond * frameSeconds_;
}

float RandomPolicy::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

void RandomPolicy::Act() {
    const PlayerHands::Controls& controls = hands_.controls();
    if (pauseLeft_ > 0.0f) {
        pauseLeft_ -= frameSeconds_;
        // The frame that uses up the pause only sets the flag; the tap waits for a later Act that
        // finds the button usable.
        resuming_ = pauseLeft_ <= 0.0f;
        return;
    }
    if (resuming_) {
        if (PlayerHands::Usable(controls.resume)) {
            hands_.Tap(controls.resume);
            resuming_ = false;
        }
        return;
    }
    if (Chance(kPauses) && PlayerHands::Usable(controls.pause)) {
        hands_.LiftAll();
        // Marks the drag as finished, since its finger has just been lifted and it must not carry
        // on after the pause.
        dragDone_ = 1.0f;
        hands_.Tap(controls.pause);
        pauseLeft_ = Uniform(kShortestPause, kLongestPause);
        return;
    }
    if (hands_.holdingFire() ? Chance(kFireReleases) : Chance(kFirePresses)) {
        if (hands_.holdingFire())
            hands_.ReleaseFire();
        else
            hands_.PressFire();
    }
    if (Chance(kReloadTaps)) hands_.Tap(controls.reload);
    if (Chance(kGrenadeTaps)) hands_.Tap(controls.grenade);

    if (dragDone_ < 1.0f) {
        // A 0.2 s drag has a pace of 5, so a 0.02 s frame adds 0.1. Overshoot past 1 lands exactly
        // on dragTo_.
        dragDone_ += dragPerSecond_ * frameSeconds_;
        if (dragDone_ >= 1.0f) {
            hands_.Aim(dragTo_);
            hands_.LiftAim();
        } else {
            hands_.Aim(dragFrom_ + (dragTo_ - dragFrom_) * dragDone_);
        }
    } else if (controls.aim && Chance(kDrags)) {
        dragFrom_ = controls.aim->value();
        dragTo_ = Uniform(controls.aim->minValue(), controls.aim->maxValue());
        dragPerSecond_ = 1.0f / Uniform(kShortestDrag, kLongestDrag);
        dragDone_ = 0.0f;
        hands_.Aim(dragFrom_);
    }
}
