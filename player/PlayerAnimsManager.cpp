/*
 * Passes game events on to all the character's animators and turns marked animation frames back
 * into game events. Each animator receives only the parameters its controller has, so one call
 * serves them all. The manager also raises and clears the player's invincibility in GameManager,
 * for a grenade throw and for the temporary kind. A reset clears the boosted reload speed and the
 * invincibility, then switches the animators off until the next game starts.
 */
#include "player/PlayerAnimsManager.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "economy/IAPsEvents.h"
#include "economy/IAPsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"

namespace {

// FindParameter gives a negative index for an unknown name. The test lets animators with different
// controllers share one call, and an animator without a controller is passed over.
bool Has(const eng::Animator* animator, std::string_view name) {
    return animator->controller && animator->controller->FindParameter(name) >= 0;
}

}  // namespace

void PlayerAnimsManager::Awake() {
    if (!eng::ClaimSingleton(_playerAnims, this)) return;
    playerAnims.clear();
    // The character can carry several animators, so the whole component list is searched. The
    // pointers are borrowed from that list, and an animator added after waking is not picked up.
    for (const auto& component : gameObject().components())
        if (auto* animator = dynamic_cast<eng::Animator*>(component.get()))
            playerAnims.push_back(animator);
}

void PlayerAnimsManager::OnEnable() {
    IAPsEvents::OnUseFastReload.Subscribe<&PlayerAnimsManager::IncreaseReloadSpeed>(this);
    GameEvents::OnStartGame.Subscribe<&PlayerAnimsManager::ActivateAnims>(this);
    GameEvents::OnAimSliderMoved.Subscribe<&PlayerAnimsManager::SetAimValue>(this);
    GameEvents::OnWeaponKickback.Subscribe<&PlayerAnimsManager::SetAnimTrigger>(this);
    GameEvents::OnWeaponReloadAnim.Subscribe<&PlayerAnimsManager::SetAnimTrigger>(this);
    GameEvents::OnKillPlayer.Subscribe<&PlayerAnimsManager::SetAnimBool>(this);
    GameEvents::OnDamagePlayer.Subscribe<&PlayerAnimsManager::DamageThePlayer>(this);
    GameEvents::OnThrewGrenade.Subscribe<&PlayerAnimsManager::ThrowGrenade>(this);
    GameEvents::OnResetEverything.Subscribe<&PlayerAnimsManager::DisableAnims>(this);
}

void PlayerAnimsManager::OnDisable() {
    IAPsEvents::OnUseFastReload.Unsubscribe<&PlayerAnimsManager::IncreaseReloadSpeed>(this);
    GameEvents::OnStartGame.Unsubscribe<&PlayerAnimsManager::ActivateAnims>(this);
    GameEvents::OnAimSliderMoved.Unsubscribe<&PlayerAnimsManager::SetAimValue>(this);
    GameEvents::OnWeaponKickback.Unsubscribe<&PlayerAnimsManager::SetAnimTrigger>(this);
    GameEvents::OnWeaponReloadAnim.Unsubscribe<&PlayerAnimsManager::SetAnimTrigger>(this);
    GameEvents::OnKillPlayer.Unsubscribe<&PlayerAnimsManager::SetAnimBool>(this);
    GameEvents::OnDamagePlayer.Unsubscribe<&PlayerAnimsManager::DamageThePlayer>(this);
    GameEvents::OnThrewGrenade.Unsubscribe<&PlayerAnimsManager::ThrowGrenade>(this);
    GameEvents::OnResetEverything.Unsubscribe<&PlayerAnimsManager::DisableAnims>(this);
}

void PlayerAnimsManager::OnDestroy() {
    eng::ReleaseSingleton(_playerAnims, this);
}

void PlayerAnimsManager::SetAnimatorsEnabled(bool enabled) {
    for (eng::Animator* animator : playerAnims) animator->SetEnabled(enabled);
}

void PlayerAnimsManager::SetFloat(std::string_view name, float value) {
    for (eng::Animator* animator : playerAnims)
        if (Has(animator, name)) animator->SetFloat(name, value);
}

void PlayerAnimsManager::SetAnimTrigger(std::string_view triggerName) {
    for (eng::Animator* animator : playerAnims)
        if (Has(animator, triggerName)) animator->SetTrigger(triggerName);
}

void PlayerAnimsManager::SetAnimBool(std::string_view boolName, bool boolState) {
    for (eng::Animator* animator : playerAnims)
        if (Has(animator, boolName)) animator->SetBool(boolName, boolState);
}

// The faster speed stays in the animators until DisableAnims writes the default back.
void PlayerAnimsManager::IncreaseReloadSpeed() {
    if (const IAPsManager* boosters = IAPsManager::_iapsManager)
        SetFloat(reloadSpeedString, boosters->reloadSpeedFraction);
}

void PlayerAnimsManager::ActivateAnims() {
    SetAnimatorsEnabled(true);
}

void PlayerAnimsManager::DisableAnims() {
    // The parameters are written while the animators are still on, and the switch-off comes last.
    RemoveInvincibility();
    SetFloat(reloadSpeedString, reloadSpeedDefault);
    // The character holds still in the menus.
    SetAnimatorsEnabled(false);
}

void PlayerAnimsManager::SetAimValue(float value) {
    SetFloat(aimSliderString, value);
}

// The amount of damage is not used here; the sender of the event picks the animation by its
// trigger name.
void PlayerAnimsManager::DamageThePlayer(int, std::string_view triggerName) {
    SetAnimTrigger(triggerName);
}

void PlayerAnimsManager::ThrowGrenade() {
    SetAnimTrigger(throwGrenadeString);
    // The player cannot be left open to harm halfway through the throw, so the flag goes up with
    // the trigger. GrenadeBlastEnd takes it down at the end of the animation, and a reset does so
    // if that frame is never reached.
    if (GameManager::_gameManager) GameManager::_gameManager->playerIsInvincible = true;
}

// Unlike a grenade throw, this also sets the animator bool, so RemoveInvincibility has to clear
// the flag and the bool together.
void PlayerAnimsManager::StartTempInvincibility() {
    if (GameManager::_gameManager) GameManager::_gameManager->playerIsInvincible = true;
    SetAnimBool(tempInvincibleString, true);
}

void PlayerAnimsManager::RemoveInvincibility() {
    if (GameManager::_gameManager) GameManager::_gameManager->playerIsInvincible = false;
    SetAnimBool(tempInvincibleString, false);
}

// The reload's length is set by the animation: the weapon counts as reloaded when this frame is
// reached, so a higher reload speed brings the event sooner.
void PlayerAnimsManager::FinishedReloading() {
    GameEvents::WeaponReloaded();
}

void PlayerAnimsManager::GrenadeBlastImpact() {
    GameEvents::GrenadeBlastImpact();
}

void PlayerAnimsManager::GrenadeBlastEnd() {
    // Cleared before the event goes out, so its listeners already find the player vulnerable
    // again.
    if (GameManager::_gameManager) GameManager::_gameManager->playerIsInvincible = false;
    GameEvents::GrenadeBlastFinished();
}

// The names must match the events marked in the animations exactly. Any other name is ignored
// without a message, and a misspelt FinishedReloading would mean that WeaponReloaded is not raised
// from here.
void PlayerAnimsManager::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("StartTempInvincibility"))
        StartTempInvincibility();
    else if (event.Is("RemoveInvincibility"))
        RemoveInvincibility();
    else if (event.Is("FinishedReloading"))
        FinishedReloading();
    else if (event.Is("GrenadeBlastImpact"))
        GrenadeBlastImpact();
    else if (event.Is("GrenadeBlastEnd"))
        GrenadeBlastEnd();
}
