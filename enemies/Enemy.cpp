#include "enemies/Enemy.h"

#include <cmath>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "core/ObjectPoolManager.h"
#include "enemies/EnemyAnims.h"
#include "enemies/EnemyAudioController.h"
#include "enemies/EnemyVisualRandomizer.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void Enemy::Awake() {
    _enemyAudio = gameObject().GetComponent<EnemyAudioController>();
    _enemyVisualRandomizer = gameObject().GetComponent<EnemyVisualRandomizer>();
    goTransform = &transform();
    _enemyAnims = gameObject().GetComponent<EnemyAnims>();
    gameObject().GetComponentsInChildren(_colliders);
    defaultColliderLayers.reserve(_colliders.size());
    for (const eng::Collider2D* collider : _colliders)
        defaultColliderLayers.push_back(collider->gameObject().layer());
    moveSpeedDefault = moveSpeed;
    ComputeAnimSpeedMultiplier();
    readyToRespawn = true;
}

void Enemy::OnEnable() {
    GameEvents::OnGrenadeBlast.Subscribe<&Enemy::InstakillEnemy>(this);
    GameEvents::OnGrenadeBlastEnded.Subscribe<&Enemy::ResetToDefaultState>(this);
    GameEvents::OnDamageEnemy.Subscribe<&Enemy::ReduceEnemyHealth>(this);
    GameEvents::OnIncreaseDifficulty.Subscribe<&Enemy::IncreaseMovementSpeed>(this);
    GameEvents::OnResetEverything.Subscribe<&Enemy::ResetToDefaultState>(this);
    GameEvents::OnResetEverything.Subscribe<&Enemy::RevertMoveSpeedToDefault>(this);
}

void Enemy::OnDisable() {
    GameEvents::OnGrenadeBlast.Unsubscribe<&Enemy::InstakillEnemy>(this);
    GameEvents::OnGrenadeBlastEnded.Unsubscribe<&Enemy::ResetToDefaultState>(this);
    GameEvents::OnDamageEnemy.Unsubscribe<&Enemy::ReduceEnemyHealth>(this);
    GameEvents::OnIncreaseDifficulty.Unsubscribe<&Enemy::IncreaseMovementSpeed>(this);
    GameEvents::OnResetEverything.Unsubscribe<&Enemy::ResetToDefaultState>(this);
    GameEvents::OnResetEverything.Unsubscribe<&Enemy::RevertMoveSpeedToDefault>(this);
}

void Enemy::Start() {
    SetCollidersState(false);
    _enemyVisualRandomizer->RandomizeAppearance();
    // Basic enemies stop at slightly different distances, so a crowd does not line up.
    if (!canEscapeThroughCrack) attackRangeDistance *= eng::Random::Range(0.95f, 1.03f);
    _enemyAnims->SetSpriteVisibility(false);
    posDefault = goTransform->position();
    rotDefault = goTransform->rotation();
}

void Enemy::ComputeAnimSpeedMultiplier() {
    // The walk clip is made for a speed of 1: its playback factor is the drawn speed relative
    // to the base speed, kept to three decimals (ties to even).
    const double factor =
        static_cast<double>(speedRandomizerMax) / (moveSpeed * speedRandomizerMax);
    animSpeedMultiplier = static_cast<float>(std::nearbyint(factor * 1000.0) / 1000.0);
}

void Enemy::SetCollidersState(bool state) {
    const int deadLayer =
        GlobalData::_globalData ? GlobalData::_globalData->enemyDeadLayerIndex : 0;
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        _colliders[i]->enabled = state;
        _colliders[i]->gameObject().SetLayer(state ? defaultColliderLayers[i] : deadLayer);
    }
}

void Enemy::SetEnemySpriteOrder(int spawnPlane) {
    _enemyAnims->BumpSpriteOrder(spawnPlane == 2 ? 300 : spawnPlane == 1 ? 150 : 0);
}

void Enemy::PositionEnemyAndActivate(int spriteBump) {
    readyToRespawn = false;
    beingReset = false;
    reachedTarget = false;
    outOfPool_ = true;
    _enemyAnims->ValuesReset();
    _enemyAnims->BumpSpriteOrder(spriteBump);
    spriteBump_ = spriteBump;
    goTransform->SetPosition(posDefault);
    goTransform->SetRotation(rotDefault);
    isDead = false;
    if (!isMoving) {
        isMoving = true;
        StartMoving();
    }
}

void Enemy::RebaseSpriteBump(int bump) {
    _enemyAnims->BumpSpriteOrder(bump - spriteBump_);
    spriteBump_ = bump;
}

void Enemy::StartMoving() {
    _enemyAnims->SetEnemyToAlive();
    _enemyAnims->SetSpriteVisibility(true);
    _enemyAudio->PlayMovementSound();
    SetCollidersState(true);
    moveRoutine_ = StartRoutine(MoveTowardsTarget());
}

void Enemy::SetArrivedAnimation() {
    const GameManager* gm = GameManager::_gameManager;
    if (canEscapeThroughCrack && gm && gm->wallCrackStatus > 2)
        _enemyAnims->SetAnimBool(_enemyAnims->escapeBoolString, true);
    else
        _enemyAnims->SetAnimBool(_enemyAnims->attackBoolString, true);
}

eng::Routine Enemy::MoveTowardsTarget() {
    const float speed =
        eng::Random::Range(moveSpeed * speedRandomizerMin, moveSpeed * speedRandomizerMax);
    _enemyAnims->SetAnimFloat(_enemyAnims->moveSpeedFloatString, speed * animSpeedMultiplier);
    const eng::Vec2 start = goTransform->position();
    const GlobalData* gd = GlobalData::_globalData;
    const float targetX =
        gd && gd->mainCharTransform ? gd->mainCharTransform->position().x : start.x;
    const eng::Vec2 target{targetX, start.y};
    for (;;) {
        if (reachedTarget) {
            isMoving = false;
            if (!isDead) SetArrivedAnimation();
            co_return;
        }
        if (isDead) {
            isMoving = false;
            co_return;
        }
        eng::Vec2 position = goTransform->position();
        if (!gotShot) {
            const eng::Vec2 toTarget = target - position;
            const float distance = toTarget.Length();
            const float step = speed * eng::Time::deltaTime();
            position = distance <= step ? target : position + toTarget * (step / distance);
            goTransform->SetPosition(position);
        }
        // A stunned enemy already in range still counts as arrived.
        if (eng::Vec2::Distance(position, target) < attackRangeDistance) reachedTarget = true;
        co_await eng::NextFrame{};
    }
}

void Enemy::ReduceEnemyHealth(eng::GameObject* o, int damage, int hitType, eng::Vec2 impactPos) {
    if (o != &gameObject() || isDead || readyToRespawn) return;
    const float healthBefore = health;
    health -= static_cast<float>(damage);
    if (hitType <= 3 && ObjectPoolManager::_objectPoolManager)
        ObjectPoolManager::_objectPoolManager->UseAndActivateBloodSplatParticle(impactPos);
    if (health <= 0.0f) {
        isDead = true;
        SetCollidersState(false);
        const GlobalData* gd = GlobalData::_globalData;
        int killType = hitType;
        if (hitType <= 3 && gd && healthBefore == gd->basicEnemyDefaultHealth) {
            GameEvents::TriggerAnnouncement(gd->oneShotKillShoutParam);
            killType = 3;
        } else {
            GameEvents::TriggerAnnouncement(gd ? gd->enemyKillShoutParam : 0);
        }
        _enemyAnims->SetEnemyToDead(killType);
        return;
    }
    // Flames burn without stopping the enemy.
    if (hitType <= 3) {
        StopRoutine(gotShotRoutine);
        gotShotRoutine = StartRoutine(GotShot());
    }
}

eng::Routine Enemy::GotShot() {
    gotShot = true;
    if (reachedTarget) {
        _enemyAnims->SetAnimBool(_enemyAnims->attackBoolString, false);
        if (canEscapeThroughCrack) _enemyAnims->SetAnimBool(_enemyAnims->escapeBoolString, false);
    }
    _enemyAnims->SetAnimTrigger(_enemyAnims->gotShotTriggerString);
    _enemyAudio->PlayGotHitSound();
    co_await eng::CountDown{gotShotHaltTimer};
    if (!isDead) {
        if (reachedTarget)
            SetArrivedAnimation();
        else
            _enemyAudio->PlayMovementSound();
    }
    gotShot = false;
}

void Enemy::InstakillEnemy() {
    const bool wasDead = isDead;
    readyToRespawn = false;
    isDead = true;
    SetCollidersState(false);
    if (wasDead || _enemyAnims->enemySprites.empty()) return;
    if (_enemyAnims->enemySprites.front()->isVisible()) _enemyAnims->SetEnemyToDead(5);
}

void Enemy::ResetToDefaultState() {
    ResetEnemy();
}

void Enemy::IncreaseMovementSpeed() {
    moveSpeed += GlobalData::_globalData->moveSpeedIncreaseIncrement;
    ComputeAnimSpeedMultiplier();
    if (speedRandomizerMin > 0.55f) speedRandomizerMin -= 0.025f;
}

void Enemy::RevertMoveSpeedToDefault() {
    moveSpeed = moveSpeedDefault;
    ComputeAnimSpeedMultiplier();
}

void Enemy::ResetEnemy() {
    _enemyAnims->SetSpriteVisibility(false);
    // A parked enemy is silent: its breathing ends with its life (a cry under way plays out).
    _enemyAudio->StopBreathing();
    SetCollidersState(false);
    goTransform->SetPosition(posDefault);
    goTransform->SetRotation(rotDefault);
    // The count of enemies out changes only for an enemy that was out: parked enemies are reset
    // too (at every blast end and every reset of the game) and give nothing back.
    if (outOfPool_) {
        outOfPool_ = false;
        if (GameManager* gm = GameManager::_gameManager) gm->enemiesSpawned -= 1;
    }
    // The routines of the life that ends end with it: a walk or stun left running would move or
    // wake the parked enemy, and a pending respawn wait would park its next life.
    StopRoutine(moveRoutine_);
    StopRoutine(gotShotRoutine);
    _enemyAnims->CancelRespawnDelay();
    isMoving = false;
    reachedTarget = false;
    gotShot = false;
    if (const GlobalData* gd = GlobalData::_globalData) health = gd->basicEnemyDefaultHealth;
    _enemyVisualRandomizer->RandomizeAppearance();
    _enemyAnims->ResetSpriteOrder();
    _enemyAnims->ValuesReset();
    // Parked with the animation off, so that the next life starts afresh in its walk even when
    // this one ended in the middle of its death clip (a blast end, a reset).
    if (_enemyAnims->anims) _enemyAnims->anims->SetEnabled(false);
    spriteBump_ = 0;
    readyToRespawn = true;
}
