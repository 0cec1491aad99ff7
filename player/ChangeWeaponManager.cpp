/*
 * Decides what a kill drops and switches the weapon in hand. RandomWeaponDrop tries a grenade
 * first and a weapon second, and passes a weapon on to UpdateWeaponType, which enables that one
 * entry of the array and disables the others. Two flags hold back what follows a change:
 * canFireWeapon for shots and canGetNewWeapon for drops, and each is raised again by its own timed
 * routine.
 */
#include "player/ChangeWeaponManager.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "economy/IAPsEvents.h"
#include "economy/IAPsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "player/Weapon.h"
#include "ui/WeaponPopupHandler.h"

void ChangeWeaponManager::Awake() {
    if (!eng::ClaimSingleton(_changeWeaponManager, this)) return;
    canFireWeapon = true;
    canGetNewWeapon = true;
    // ResetToDefaultState goes back to this copy. Taken after a booster had multiplied the chance,
    // it would make the raised chance permanent.
    sceneWeaponDropChance = weaponDropChance;
    weaponManagerSource = gameObject().GetComponent<eng::AudioSource>();
}

void ChangeWeaponManager::OnEnable() {
    IAPsEvents::OnUseBetterLuck.Subscribe<&ChangeWeaponManager::IncreaseDropRate>(this);
    GameEvents::OnResetEverything.Subscribe<&ChangeWeaponManager::ResetToDefaultState>(this);
}

void ChangeWeaponManager::OnDisable() {
    IAPsEvents::OnUseBetterLuck.Unsubscribe<&ChangeWeaponManager::IncreaseDropRate>(this);
    GameEvents::OnResetEverything.Unsubscribe<&ChangeWeaponManager::ResetToDefaultState>(this);
}

void ChangeWeaponManager::OnDestroy() {
    eng::ReleaseSingleton(_changeWeaponManager, this);
}

void ChangeWeaponManager::RandomWeaponDrop(eng::Vec2 weaponDropPos) {
    GameManager* game = GameManager::_gameManager;
    // The drop delay holds back grenades as well as weapons, and nothing drops while a grenade is
    // being thrown.
    if (!canGetNewWeapon || !game || game->throwingGrenade) return;
    // The roll is made only when no grenade is held. A win ends the call, so one call yields at
    // most one drop.
    if (!game->hasGrenade && eng::Random::Range(0, 100) <= grenadeDropChance) {
        game->GotGrenade();
        if (_weaponPopupHandler) _weaponPopupHandler->TriggerPopup(kGrenadePopup, weaponDropPos);
        PlayNewWeaponSound();
        return;
    }
    if (currentWeapon != 0) return;
    if (eng::Random::Range(0, 100) > weaponDropChance) return;
    // 41 in 101 a shotgun, 40 an assault rifle, 20 a flamethrower.
    const int k = eng::Random::Range(0, 101);
    // A roll of 40 still gives weapon 2, 41 and 80 give weapon 1, and 81 gives weapon 3.
    const int weapon = k <= 40 ? 2 : (k <= 80 ? 1 : 3);
    UpdateWeaponType(weapon);
    if (_weaponPopupHandler) _weaponPopupHandler->TriggerPopup(weapon, weaponDropPos);
    PlayNewWeaponSound();
}

void ChangeWeaponManager::UpdateWeaponType(int w) {
    // Cleared before the swap and raised again by WeaponFireBlock, so the new weapon cannot fire
    // at once.
    canFireWeapon = false;
    currentWeapon = w;
    for (int i = 0; i < kWeaponCount; ++i)
        if (weapons[i]) weapons[i]->SetWeaponEnabledState(i == w);
    if (currentWeapon > 0) {
        if (GlobalData::_globalData)
            GameEvents::TriggerAnnouncement(GlobalData::_globalData->newWeaponShoutParam);
    } else if (canGetNewWeapon) {
        // Started only while drops are open, so a delay that is already running is not doubled by
        // another change to weapon 0.
        StartRoutine(NewWeaponDropBlock());
    }
    StartRoutine(WeaponFireBlock());
}

eng::Routine ChangeWeaponManager::NewWeaponDropBlock() {
    canGetNewWeapon = false;
    co_await eng::CountDown{newWeaponDelayTimer};
    canGetNewWeapon = true;
}

eng::Routine ChangeWeaponManager::WeaponFireBlock() {
    co_await activateWeaponWait;
    canFireWeapon = true;
}

void ChangeWeaponManager::PlayNewWeaponSound() {
    if (!weaponManagerSource) return;
    weaponManagerSource->Stop();
    weaponManagerSource->Play();
}

void ChangeWeaponManager::IncreaseDropRate() {
    if (const IAPsManager* boosters = IAPsManager::_iapsManager)
        weaponDropChance = weaponDropChance * boosters->luckInreaseFraction;
}

void ChangeWeaponManager::ResetToDefaultState() {
    // The booster's doubling lasts one game: every reset starts again from the scene's chance.
    weaponDropChance = sceneWeaponDropChance;
    currentWeapon = 0;
    UpdateWeaponType(0);
    canGetNewWeapon = true;
}
