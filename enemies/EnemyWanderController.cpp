/*
 * Moves a wanderer between two points with a chain of routines: a walk ends by starting an idle
 * pause, and the pause ends by choosing the other point and starting the next walk. The handle
 * moving_ holds the link under way, so stopping it breaks the chain. Three game events steer it:
 * the smash raises canEscape and replaces the chain with one run, the start of play switches the
 * wanderer off, and the reset puts it back at its starting place. The routines poll canEscape to
 * know whether to go on.
 */
#include "enemies/EnemyWanderController.h"

#include "core/GameEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

void EnemyWanderController::Awake() {
    enemyWanderAnims = gameObject().GetComponent<eng::Animator>();
    if (enemyWanderAnims) enemyWanderAnims->SetBool(isWandererAnimString, true);
    goTransform = &gameObject().transform();
    // Kept before Start calls SetTarget, which changes currentTarget, so the reset can begin from
    // the same index again.
    targetDefault = currentTarget;
    if (enemyWanderAnims) enemyWanderAnims->SetFloat(walkSpeedAnimString, walkAnimSpeed);
    // From waking on, these fixed values replace whatever the three fields held before.
    reachedTargetDist = 1.0f;
    minIdle = 2.0f;
    maxIdle = 6.0f;
}

void EnemyWanderController::OnEnable() {
    GameEvents::OnBeginGameplay.Subscribe<&EnemyWanderController::DeactivateAll>(this);
    GameEvents::OnResetEverything.Subscribe<&EnemyWanderController::ResetToDefaultState>(this);
    GameEvents::OnGlassSmashed.Subscribe<&EnemyWanderController::StartRunning>(this);
}

void EnemyWanderController::OnDisable() {
    GameEvents::OnBeginGameplay.Unsubscribe<&EnemyWanderController::DeactivateAll>(this);
    GameEvents::OnResetEverything.Unsubscribe<&EnemyWanderController::ResetToDefaultState>(this);
    GameEvents::OnGlassSmashed.Unsubscribe<&EnemyWanderController::StartRunning>(this);
}

void EnemyWanderController::Start() {
    // An index out of range or an empty slot leaves the wanderer where it already stands, and that
    // place becomes the one the reset returns to.
    if (currentTarget >= 0 && currentTarget < static_cast<int>(moveTargets.size()) &&
        moveTargets[currentTarget])
        goTransform->SetPosition(moveTargets[currentTarget]->position());
    posDefault = goTransform->position();
    // Standing on point 0, SetTarget(0) makes point 1 the goal, so the first walk leads away from
    // where it stands.
    SetTarget(currentTarget);
    StartWalking();
}

void EnemyWanderController::SetEnemySpriteState(bool b) {
    for (eng::SpriteRenderer* sprite : enemySprites)
        if (sprite) sprite->enabled = b;
}

void EnemyWanderController::SetTarget(int i) {
    currentTarget = i == 0 ? 1 : 0;
    // With too few points the transform becomes null, and StartWalking then starts nothing.
    currentTargetTransform =
        currentTarget < static_cast<int>(moveTargets.size()) ? moveTargets[currentTarget] : nullptr;
    if (currentTargetTransform) FaceTowards(currentTargetTransform->position());
}

void EnemyWanderController::FaceTowards(eng::Vec2 point) {
    const eng::Vec2 away = goTransform->position() - point;
    // A point straight above or below gives no side to turn to, so the present facing stays.
    if (away.x == 0.0f) return;
    // A wanderer at x 2 and a point at x 5 give away.x = -3, so it must look right.
    const bool right = away.x < 0.0f;
    // The mirroring below is a toggle: done while already facing that way, it would turn the
    // wanderer back.
    if (right == facingRight_) return;
    facingRight_ = right;
    // A mirror about the wanderer's own vertical axis: every part swaps sides and flips.
    for (eng::SpriteRenderer* sprite : enemySprites) {
        if (!sprite) continue;
        sprite->flipX = !sprite->flipX;
        eng::Transform& part = sprite->gameObject().transform();
        // A part at local (0.5, 1) moves to (-0.5, 1).
        const eng::Vec2 at = part.localPosition();
        part.SetLocalPosition({-at.x, at.y});
    }
}

void EnemyWanderController::StartWalking() {
    // The walk gets the position as it is now, so a point that moves later is not followed.
    if (currentTargetTransform)
        moving_ = StartRoutine(WanderBetweenTargets(currentTargetTransform->position()));
}

void EnemyWanderController::StopMoving() {
    StopRoutine(moving_);
    moving_ = {};
}

bool EnemyWanderController::StepTowards(eng::Vec2 target, float speed) {
    const eng::Vec2 from = goTransform->position();
    const eng::Vec2 to = target - from;
    const float distance = to.Length();
    const float step = speed * eng::Time::deltaTime();
    // A step that covers the rest of the way lands exactly on the target. This prevents
    // overshooting and also keeps the division away from a distance of zero.
    goTransform->SetPosition(step >= distance ? target : from + to * (step / distance));
    // Arrival is a matter of range: with a reachedTargetDist of 1 the walk ends up to one unit
    // short of the point.
    return eng::Vec2::Distance(goTransform->position(), target) < reachedTargetDist;
}

eng::Routine EnemyWanderController::WanderBetweenTargets(eng::Vec2 target) {
    if (enemyWanderAnims) enemyWanderAnims->SetBool(wanderIdleAnimString, false);
    bool arrived = false;
    for (;;) {
        // A raised canEscape ends the walk without an idle pause. This matters when there is no
        // escape target, because StartRunning then returns before it stops the walk itself.
        if (arrived || canEscape) {
            if (!canEscape) moving_ = StartRoutine(RandomIdleWait());
            co_return;
        }
        arrived = StepTowards(target, wanderSpeed);
        co_await eng::NextFrame{};
    }
}

eng::Routine EnemyWanderController::RandomIdleWait() {
    if (enemyWanderAnims) enemyWanderAnims->SetBool(wanderIdleAnimString, true);
    co_await eng::CountDown{eng::Random::Range(minIdle, maxIdle)}.While(
        [this] { return !canEscape; });
    // The pause can end by time or by the smash; after a smash no new walk may start.
    if (canEscape) co_return;
    // Here currentTarget is the point just reached, so passing it in picks the other: after point
    // 1 comes point 0.
    SetTarget(currentTarget);
    StartWalking();
}

void EnemyWanderController::StartRunning() {
    canEscape = true;
    if (!escapeTarget) return;
    const eng::Vec2 escape = escapeTarget->position();
    FaceTowards(escape);
    StopMoving();  // the walk or the idle pause under way
    // Only the x of the escape point is used; the wanderer keeps its own height, so the run is
    // level.
    moving_ = StartRoutine(RunTowardsEscapeTarget({escape.x, goTransform->position().y}));
}

eng::Routine EnemyWanderController::RunTowardsEscapeTarget(eng::Vec2 target) {
    co_await eng::WaitForSeconds{startRunningDelay};
    // Switched off while it waited: it does not start running behind the scenes.
    if (!canEscape) co_return;
    if (enemyWanderAnims) enemyWanderAnims->SetBool(runAnimString, true);
    bool arrived = false;
    while (!arrived && canEscape) {
        arrived = StepTowards(target, runSpeed);
        co_await eng::NextFrame{};
    }
    co_await eng::NextFrame{};
}

void EnemyWanderController::DeactivateAll() {
    canEscape = false;
    StopMoving();
    if (enemyWanderAnims) {
        // The reset enables the animator without touching the run flag, which is lowered nowhere
        // else, so a flag left up here would still be up when the wanderer roams again.
        enemyWanderAnims->SetBool(wanderIdleAnimString, false);
        enemyWanderAnims->SetBool(endAnimsString, false);
        enemyWanderAnims->SetBool(runAnimString, false);
        enemyWanderAnims->SetEnabled(false);
    }
    // Only the drawing is hidden. The component is not disabled here, so its subscriptions remain
    // and the reset event still reaches it.
    SetEnemySpriteState(false);
}

void EnemyWanderController::ResetToDefaultState() {
    // A walk that was never ended by the glass (a game begun without the smash) stops here, so
    // a wanderer never walks twice at once.
    StopMoving();
    // The position goes back before SetTarget, because the facing is worked out from where the
    // wanderer stands.
    goTransform->SetPosition(posDefault);
    currentTarget = targetDefault;
    SetTarget(targetDefault);
    SetEnemySpriteState(true);
    StartWalking();
    if (enemyWanderAnims) enemyWanderAnims->SetEnabled(true);
}
