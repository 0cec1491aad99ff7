/*
 * Fires two animator triggers: the looping one reactDelay after TriggerAction, the ending one at
 * once on a game reset. StartLoop uses the animator unchecked, so it may be started only behind
 * the test in TriggerAction.
 */
#include "scene/PlayLoopedAnim.h"

#include "core/GameEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

void PlayLoopedAnim::Awake() {
    loopAnims = gameObject().GetComponent<eng::Animator>();
}

void PlayLoopedAnim::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&PlayLoopedAnim::Reset>(this);
}

void PlayLoopedAnim::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&PlayLoopedAnim::Reset>(this);
}

void PlayLoopedAnim::TriggerAction() {
    if (loopAnims) StartRoutine(StartLoop());
}

void PlayLoopedAnim::Reset() {
    if (loopAnims) loopAnims->SetTrigger(endAnimTriggerString);
}

eng::Routine PlayLoopedAnim::StartLoop() {
    co_await reactDelay;
    loopAnims->SetTrigger(loopAnimTriggerString);
}
