/*
 * Kills enter through SetEnemyToDead, which picks the death animation or effect, then reports the
 * kill, the score and a possible drop. The clips call back through OnAnimationEvent to land blows,
 * crack the wall, escape or return the enemy. Bursts and ash end in StartRespawnDelay, which
 * raises the enemy's beingReset and calls Enemy::ResetEnemy after a wait. The flags reachedTarget,
 * isDead, gotShot and beingReset on Enemy decide which of these calls still count. Awake has to
 * come first, as it finds the enemy and the sprites that the rest works on.
 */
#include "enemies/EnemyAnims.h"

#include "core/CachedStrings.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "core/ObjectPoolManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAudioController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CameraShaker.h"
#include "player/ChangeWeaponManager.h"

// The search climbs from this object through its parents, so the animator may sit on a child of
// the enemy. The order list gets its size here but its values only in Start; ResetSpriteOrder
// reads it by sprite index, so the two lists must keep the same length.
void EnemyAnims::Awake() {
    anims = gameObject().GetComponent<eng::Animator>();
    for (eng::GameObject* go = &gameObject(); go && !_enemy; go = go->parent())
        _enemy = go->GetComponent<Enemy>();
    gameObject().GetComponentsInChildren(enemySprites);
    defaultSpriteOrders.resize(enemySprites.size());
    DisableAnimator();
}

void EnemyAnims::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&EnemyAnims::ResetToDefaultState>(this);
}

void EnemyAnims::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&EnemyAnims::ResetToDefaultState>(this);
}

// The orders are read here and not in Awake, so a lift applied between the two becomes part of the
// default that ResetSpriteOrder restores.
void EnemyAnims::Start() {
    GetSpriteOrder();
}

void EnemyAnims::GetSpriteOrder() {
    for (std::size_t i = 0; i < enemySprites.size(); ++i)
        defaultSpriteOrders[i] = enemySprites[i]->sortingOrder;
}

// Parameters are cleared while the animator is still on. hasExploded and turnedToAsh drop as well,
// so a caller that must not run twice needs beingReset after this.
void EnemyAnims::DisableAnimator() {
    ValuesReset();
    if (anims) anims->SetEnabled(false);
}

// isAlive is left as it is: SetEnemyToAlive raises it and the death paths lower it.
void EnemyAnims::ValuesReset() {
    SetAnimBool(escapeBoolString, false);
    SetAnimBool(attackBoolString, false);
    SetAnimBool(fwdDeathTriggerString, false);
    SetAnimBool(bwdDeathTriggerString, false);
    ResetAnimTrigger(gotShotTriggerString);
    hasExploded = false;
    turnedToAsh = false;
}

void EnemyAnims::SetEnemyToAlive() {
    if (anims) anims->SetEnabled(true);
    SetAnimBool(isAliveBoolString, true);
}

void EnemyAnims::ClearAnimsForDeathState() {
    SetAnimBool(escapeBoolString, false);
    SetAnimBool(attackBoolString, false);
    ResetAnimTrigger(gotShotTriggerString);
}

void EnemyAnims::SetSpriteVisibility(bool visible) {
    for (eng::SpriteRenderer* sprite : enemySprites) sprite->enabled = visible;
}

// Bumps are relative and add up: a sprite with default order 5, bumped twice by 10, stands at 25
// until ResetSpriteOrder puts it back to 5.
void EnemyAnims::BumpSpriteOrder(int bumpAmount) {
    for (eng::SpriteRenderer* sprite : enemySprites) sprite->sortingOrder += bumpAmount;
}

// Restoring the sorting layer too undoes SetFallingEnemySpriteLayer from the previous life.
void EnemyAnims::ResetSpriteOrder() {
    const int layer = GlobalData::_globalData ? GlobalData::_globalData->enemiesSortingLayerId : 0;
    for (std::size_t i = 0; i < enemySprites.size(); ++i) {
        enemySprites[i]->sortingLayerID = layer;
        enemySprites[i]->sortingOrder = defaultSpriteOrders[i];
    }
}

void EnemyAnims::SetFallingEnemySpriteLayer() {
    const int layer =
        GlobalData::_globalData ? GlobalData::_globalData->fallinEnemySortingLayerId : 0;
    for (eng::SpriteRenderer* sprite : enemySprites) sprite->sortingLayerID = layer;
}

// Types 0 to 2 only set a death bool, so the enemy stays out until a clip event or another caller
// returns it; 3 and 4 start their effect and the respawn wait at once. An unlisted type sets no
// death bool and pays the standard score.
void EnemyAnims::SetEnemyToDead(int killType) {
    SetAnimBool(isAliveBoolString, false);
    ClearAnimsForDeathState();
    // A kill counts as last-ditch if the enemy had already arrived at its target.
    const bool lastDitchKill = _enemy->reachedTarget;
    const GlobalData& gd = *GlobalData::_globalData;
    int score = gd.scoreStandardKill;
    switch (killType) {
        case 0:
            SetAnimBool(fwdDeathTriggerString, true);
            break;
        case 1:
            SetAnimBool(fwdDeathTriggerString, true);
            score = gd.scoreBodyShotKill;
            break;
        case 2:
            SetAnimBool(bwdDeathTriggerString, true);
            score = gd.scoreBodyShotKill;
            break;
        case 3:
            TriggerDeathParticleExplosion();
            score = gd.scoreOneShotKill;
            break;
        case 4:
            TriggerDeathAshParticles();
            score = gd.scoreBodyShotKill;
            break;
        case 5:
            DisableAnimator();
            SetSpriteVisibility(false);
            score = gd.scoreOneShotKill;
            break;
        default:
            break;
    }
    // The cry plays on the voice source, so it does not cut off the explosion or ash sound started
    // above on its own source.
    _enemy->_enemyAudio->PlayDeathSound();
    if (GameManager* gm = GameManager::_gameManager) gm->EnemyKilled(killType == 3, lastDitchKill);
    GameEvents::UpdateTheScore(score);
    // The weapon manager decides whether the kill drops a weapon or a grenade.
    if (ChangeWeaponManager* changer = ChangeWeaponManager::_changeWeaponManager)
        changer->RandomWeaponDrop(_enemy->explosionSpawnpoint->position());
}

// A kill of type 3, a wall impact and a clip event all lead here, so a repeated request in the
// same life must do nothing.
void EnemyAnims::TriggerDeathParticleExplosion() {
    if (hasExploded || _enemy->beingReset) return;
    hasExploded = true;
    _enemy->_enemyAudio->PlayExplosionSound();
    // This clears hasExploded again; from here on beingReset blocks a second burst.
    DisableAnimator();
    if (ObjectPoolManager* pool = ObjectPoolManager::_objectPoolManager)
        pool->UseAndActivateBloodExplosionParticle(_enemy->explosionSpawnpoint->position());
    SetSpriteVisibility(false);
    StartRespawnDelay();
}

// DisableAnimator drops turnedToAsh again, as it does hasExploded; beingReset, raised at the end,
// then blocks both ash and burst.
void EnemyAnims::TriggerDeathAshParticles() {
    if (turnedToAsh || _enemy->beingReset) return;
    turnedToAsh = true;
    _enemy->_enemyAudio->PlayAshDisintegrateSound();
    DisableAnimator();
    if (ObjectPoolManager* pool = ObjectPoolManager::_objectPoolManager)
        pool->UseAndActivateTurnToAshParticle(_enemy->explosionSpawnpoint->position());
    SetSpriteVisibility(false);
    StartRespawnDelay();
}

// beingReset goes up before the wait starts, so no second wait can begin while it stays up.
// Nothing in this class lowers it.
void EnemyAnims::StartRespawnDelay() {
    if (_enemy->beingReset) return;
    _enemy->beingReset = true;
    respawnRoutine_ = StartRoutine(RespawnDelay());
}

eng::Routine EnemyAnims::RespawnDelay() {
    co_await GlobalData::_globalData->enemyRespawnDelay;
    // The handle is emptied first, so that a CancelRespawnDelay reached from ResetEnemy does not
    // try to stop the routine that is running it.
    respawnRoutine_ = {};
    _enemy->ResetEnemy();
}

void EnemyAnims::CancelRespawnDelay() {
    StopRoutine(respawnRoutine_);
    respawnRoutine_ = {};
}

void EnemyAnims::ReturnEnemyToObjectPool() {
    _enemy->ResetEnemy();
}

// The clip may reach its blow after things have changed, so all conditions are tested at that
// moment: a dead or stunned enemy does no harm. Health of 1 drops to 0, and the next blow stops at
// the health check.
void EnemyAnims::TriggerPlayerDamage() {
    GameManager* gm = GameManager::_gameManager;
    if (!gm || !gm->gameBeingPlayed) return;
    if (!_enemy->reachedTarget || _enemy->isDead || _enemy->gotShot || gm->playerIsInvincible)
        return;
    if (gm->playerHealthStatus <= 0) return;
    // Lowered before the raise: every listener sees the new health.
    gm->playerHealthStatus -= 1;
    GameEvents::CausePlayerDamage(gm->playerHealthStatus, CachedStrings::playerHitAnimString);
    GameEvents::TriggerAnnouncement(GlobalData::_globalData->hurtShoutParam);
    _enemy->_enemyAudio->PlayAttackSound();
}

// A status of 2 becomes 3, after which further hits add no crack and make no attack sound. While
// the wall is invulnerable the blow is heard but the status stays. In each of these cases the
// attacker is still used up.
void EnemyAnims::TriggerWallCrack() {
    GameManager* gm = GameManager::_gameManager;
    if (!gm || !_enemy->reachedTarget || _enemy->isDead) return;
    if (gm->wallCrackStatus <= 2) {
        if (!gm->wallCrackInvulnerable) {
            gm->wallCrackStatus += 1;
            gm->WallCrackCooldown();
            GameEvents::DamageWall(gm->wallCrackStatus);
            GameEvents::TriggerAnnouncement(GlobalData::_globalData->dangerShoutParam);
        }
        _enemy->_enemyAudio->PlayAttackSound();
    }
    // The attacker bursts against the wall: no score, no kill, no drop.
    _enemy->SetCollidersState(false);
    SetAnimBool(isAliveBoolString, false);
    TriggerDeathParticleExplosion();
}

// The reason is stored before the event is raised, so listeners can already read it. An escape
// during a grenade throw is ignored.
void EnemyAnims::EnemyEscaped() {
    GameManager* gm = GameManager::_gameManager;
    if (!gm || !gm->gameBeingPlayed || gm->throwingGrenade) return;
    gm->failReasonString = CachedStrings::containmentBreach;
    GameEvents::ContainmentBreach();
}

void EnemyAnims::AnimCameraShake() {
    const GameManager* gm = GameManager::_gameManager;
    if (gm && gm->gameBeingPlayed && CameraShaker::_cameraShaker)
        CameraShaker::_cameraShaker->StartCamShake(1);
}

void EnemyAnims::SetAnimTrigger(std::string_view name) {
    if (anims) anims->SetTrigger(name);
}

void EnemyAnims::SetAnimBool(std::string_view name, bool value) {
    if (anims) anims->SetBool(name, value);
}

void EnemyAnims::SetAnimFloat(std::string_view name, float value) {
    if (anims) anims->SetFloat(name, value);
}

void EnemyAnims::ResetAnimTrigger(std::string_view name) {
    if (anims) anims->ResetTrigger(name);
}

// Events that set a parameter carry its name in the string, and a bool travels as an int:
// "isAttacking" with 1 sets true, with 0 false. Names not listed have no effect here, such as
// FootstepSound, which EnemyAudioController handles.
void EnemyAnims::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("TriggerPlayerDamage"))
        TriggerPlayerDamage();
    else if (event.Is("TriggerWallCrack"))
        TriggerWallCrack();
    else if (event.Is("EnemyEscaped"))
        EnemyEscaped();
    else if (event.Is("SetFallingEnemySpriteLayer"))
        SetFallingEnemySpriteLayer();
    else if (event.Is("ReturnEnemyToObjectPool"))
        ReturnEnemyToObjectPool();
    else if (event.Is("TriggerDeathParticleExplosion"))
        TriggerDeathParticleExplosion();
    else if (event.Is("TriggerDeathAshParticles"))
        TriggerDeathAshParticles();
    else if (event.Is("SetAnimTrigger"))
        SetAnimTrigger(event.stringParameter);
    else if (event.Is("ResetAnimTrigger"))
        ResetAnimTrigger(event.stringParameter);
    else if (event.Is("SetAnimBool"))
        SetAnimBool(event.stringParameter, event.intParameter != 0);
    else if (event.Is("SetAnimFloat"))
        SetAnimFloat(event.stringParameter, event.floatParameter);
    else if (event.Is("AnimCameraShake"))
        AnimCameraShake();
}

// This leaves the enemy hidden with its animator off, so both SetSpriteVisibility and
// SetEnemyToAlive are needed to show it moving again.
void EnemyAnims::ResetToDefaultState() {
    ResetSpriteOrder();
    SetSpriteVisibility(false);
    DisableAnimator();
}
