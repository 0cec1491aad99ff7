/*
 * Sets an animator trigger over and over, with a fresh random wait before each. StartAnims has to
 * set playAnims before it starts the routine, whose loop tests the flag first.
 */
#include "scene/PuddleDripController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void PuddleDripController::Awake() {
    puddleAnims = gameObject().GetComponent<eng::Animator>();
}

void PuddleDripController::Start() {
    StartAnims();
}

void PuddleDripController::StartAnims() {
    playAnims = true;
    // One loop at a time: a loop already under way starts over.
    StopRoutine(loop_);
    loop_ = StartRoutine(DripNowAndThen());
}

void PuddleDripController::HaltAnims() {
    // A wait already under way still ends in one more drop.
    playAnims = false;
}

eng::Routine PuddleDripController::DripNowAndThen() {
    while (playAnims) {
        co_await eng::CountDown{eng::Random::Range(minWait, maxWait)};
        if (puddleAnims) puddleAnims->SetTrigger(animTriggerString);
        co_await eng::NextFrame{};
    }
    co_await eng::NextFrame{};
}
