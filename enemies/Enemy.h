#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Collider2D;
class GameObject;
class Transform;
}  // namespace eng

class EnemyAnims;
class EnemyAudioController;
class EnemyVisualRandomizer;

// The root behaviour of every pooled enemy: its health and the hits it takes, its walk to its
// target, the stun after a hit, its speed-up at each difficulty step, and its return to the
// pool. Basic enemies attack the player; wall attackers (canEscapeThroughCrack) strike the
// outer wall, and escape through it once it is fully cracked.
//
// A parked enemy keeps its object active (hidden, animation off, colliders on the dead layer):
// it subscribes to the hub once, when the pool makes it, and keeps that place in every list.
class Enemy : public eng::Behaviour {
  public:
    EnemyVisualRandomizer* _enemyVisualRandomizer = nullptr;
    eng::Transform* goTransform = nullptr;
    eng::Transform* explosionSpawnpoint = nullptr;
    bool readyToRespawn = true;
    float moveSpeed = 1.0f;
    float moveSpeedDefault = 1.0f;
    float health = 250.0f;
    float attackRangeDistance = 1.0f;
    bool reachedTarget = false;
    bool gotShot = false;
    bool isDead = false;
    bool beingReset = false;
    bool canEscapeThroughCrack = false;
    float speedRandomizerMin = 0.75f;
    float speedRandomizerMax = 1.25f;
    float animSpeedMultiplier = 1.0f;
    float gotShotHaltTimer = 2.0f;
    bool isMoving = false;
    EnemyAudioController* _enemyAudio = nullptr;
    EnemyAnims* _enemyAnims = nullptr;
    std::vector<eng::Collider2D*> _colliders;
    std::vector<int> defaultColliderLayers;
    eng::Vec2 posDefault{};
    float rotDefault = 0.0f;
    eng::RoutineHandle gotShotRoutine{};

    // Called by the pool to bring a parked enemy into play.
    void PositionEnemyAndActivate(int spriteBump);
    // Lifts the enemy's drawing order by its spawn lane (0, 150 or 300), once, when made.
    void SetEnemySpriteOrder(int spawnPlane);
    void StartMoving();
    void SetCollidersState(bool state);
    // Back to the parked state in the pool.
    void ResetEnemy();

    // Hub handlers.
    void InstakillEnemy();
    void ResetToDefaultState();
    void ReduceEnemyHealth(eng::GameObject* o, int damage, int hitType, eng::Vec2 impactPos);
    void IncreaseMovementSpeed();
    void RevertMoveSpeedToDefault();

    // Out of the pool: activated and not yet returned; exactly these are counted in
    // GameManager.enemiesSpawned.
    bool isOutOfPool() const { return outOfPool_; }
    // The drawing-order bump of the current life (0 while parked).
    int spriteBump() const { return spriteBump_; }
    // Moves the current life's bump to `bump`, keeping the enemy's own sprite orders.
    void RebaseSpriteBump(int bump);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    eng::Routine MoveTowardsTarget();
    eng::Routine GotShot();
    // Attack, or escape for a wall attacker once the wall is fully cracked.
    void SetArrivedAnimation();
    void ComputeAnimSpeedMultiplier();

    eng::RoutineHandle moveRoutine_{};
    bool outOfPool_ = false;
    int spriteBump_ = 0;
};
