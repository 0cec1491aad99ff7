/*
 * A routine waits a random time, then hands the animator a random speed and swing number, over and
 * over; the clip's ResetInt event returns the number to 0. HaltAnims only lowers playAnims, which
 * the loop reads at the top of each turn, so a wait already under way still ends in one more
 * swing.
 */
#include "scene/HangingLightAnims.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void HangingLightAnims::Awake() {
    lightAnims = gameObject().GetComponent<eng::Animator>();
}

void HangingLightAnims::Start() {
    StartAnims();
}

void HangingLightAnims::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("ResetInt")) ResetInt();
}

void HangingLightAnims::ResetInt() {
    randAnimNum = 0;
    if (lightAnims) lightAnims->SetInteger(randAnimString, 0);
}

void HangingLightAnims::StartAnims() {
    playAnims = true;
    // One loop at a time: a loop already under way starts over.
    StopRoutine(loop_);
    loop_ = StartRoutine(SwingNowAndThen());
}

void HangingLightAnims::HaltAnims() {
    playAnims = false;
}

eng::Routine HangingLightAnims::SwingNowAndThen() {
    while (playAnims) {
        co_await eng::CountDown{eng::Random::Range(minWait, maxWait)};
        // The upper bound is left out, so this gives 1, 2 or 3; 0 is kept for rest.
        randAnimNum = eng::Random::Range(1, 4);
        const float speed = eng::Random::Range(minSpeed, maxSpeed);
        if (lightAnims) {
            lightAnims->SetFloat(randSpeedFloatString, speed);
            lightAnims->SetInteger(randAnimString, randAnimNum);
        }
        co_await eng::NextFrame{};
    }
    co_await eng::NextFrame{};
}
