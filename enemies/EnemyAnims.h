#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

class Enemy;

// Drives an enemy's animation: turns its life into animation parameters, carries out the
// moments its clips mark (the blow on the player, the impact on the wall, the escape), plays
// the death effects, pays out the kill and sends the enemy back to the pool.
class EnemyAnims : public eng::Behaviour, public eng::AnimationEventReceiver {
  public:
    eng::Animator* anims = nullptr;
    Enemy* _enemy = nullptr;
    std::vector<eng::SpriteRenderer*> enemySprites;
    std::vector<int> defaultSpriteOrders;
    std::string moveSpeedFloatString = "moveSpeed";
    std::string gotShotTriggerString = "gotShot";
    std::string attackBoolString = "isAttacking";
    std::string escapeBoolString = "escape";
    std::string isAliveBoolString = "isAlive";
    std::string fwdDeathTriggerString = "deathFwd";  // a bool, as is the next
    std::string bwdDeathTriggerString = "deathBwd";
    bool hasExploded = false;
    bool turnedToAsh = false;

    void SetEnemyToAlive();
    // 0 legs, 1 body, 2 shotgun, 3 one-shot, 4 flame, 5 grenade.
    void SetEnemyToDead(int killType);
    void ValuesReset();
    void SetSpriteVisibility(bool visible);
    void BumpSpriteOrder(int bumpAmount);
    void ResetSpriteOrder();
    void GetSpriteOrder();
    void ClearAnimsForDeathState();
    void TriggerDeathParticleExplosion();
    void TriggerDeathAshParticles();
    // Stops a respawn wait under way (the enemy has been returned by other means).
    void CancelRespawnDelay();

    // Animation events.
    void TriggerPlayerDamage();
    void TriggerWallCrack();
    void EnemyEscaped();
    void AnimCameraShake();
    void SetFallingEnemySpriteLayer();
    void ReturnEnemyToObjectPool();
    void SetAnimTrigger(std::string_view name);
    void SetAnimBool(std::string_view name, bool value);
    void SetAnimFloat(std::string_view name, float value);
    void ResetAnimTrigger(std::string_view name);

    void ResetToDefaultState();

    void OnAnimationEvent(const eng::AnimationEvent& event) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    void DisableAnimator();
    void StartRespawnDelay();
    eng::Routine RespawnDelay();

    eng::RoutineHandle respawnRoutine_{};
};
