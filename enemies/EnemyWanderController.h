#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace eng

// A creature roaming behind the intact glass while the menus show: it walks between two
// points, idles a while at each, and runs for its escape point when the glass is smashed. It
// is switched off when play begins and roams again after the reset. It cannot be shot and takes
// no part in the score.
class EnemyWanderController : public eng::Behaviour {
  public:
    eng::Animator* enemyWanderAnims = nullptr;  // own, taken when waking
    eng::Transform* goTransform = nullptr;      // own, taken when waking
    std::string_view isWandererAnimString = "isWanderer";
    std::string_view wanderIdleAnimString = "wanderIdle";
    std::string_view endAnimsString = "endAnims";
    std::string_view walkSpeedAnimString = "walkSpeed";
    std::string_view runAnimString = "run";
    bool canEscape = false;  // the glass is smashed and the wanderer is running off
    int targetDefault = 0;
    eng::Vec2 posDefault{};
    float startRunningDelay = 0.5f;  // game time before running off

    // Scene values.
    std::vector<eng::SpriteRenderer*> enemySprites;
    int currentTarget = 0;
    std::vector<eng::Transform*> moveTargets;  // the first two are walked between
    eng::Transform* currentTargetTransform = nullptr;
    eng::Transform* escapeTarget = nullptr;
    float wanderSpeed = 1.0f;
    float walkAnimSpeed = 1.0f;
    float runSpeed = 3.0f;
    float minIdle = 2.0f;
    float maxIdle = 6.0f;
    float reachedTargetDist = 1.0f;

    void SetEnemySpriteState(bool b);
    // Walks to the other of the two points next: 1 after 0, 0 after anything else.
    void SetTarget(int i);

    // Hub handlers.
    void DeactivateAll();
    void ResetToDefaultState();
    void StartRunning();

    // The art looks along -x; facing the other way mirrors it.
    bool facingRight() const { return facingRight_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    eng::Routine WanderBetweenTargets(eng::Vec2 target);
    eng::Routine RandomIdleWait();
    eng::Routine RunTowardsEscapeTarget(eng::Vec2 target);
    void StartWalking();
    void StopMoving();
    // Turns so that the wanderer looks at the point (its local x axis points away from it).
    void FaceTowards(eng::Vec2 point);
    // One step towards the target; true once within reachedTargetDist.
    bool StepTowards(eng::Vec2 target, float speed);

    eng::RoutineHandle moving_{};
    bool facingRight_ = false;
};
