/*
 * Carries a weapon from trigger to ammunition report. FireWeapon checks the gates and starts
 * FireBullet, which spends a round, casts a ray or keeps the flames going, and then holds
 * firingBullet until the fire delay has passed or a reload has been asked for. A reload goes out
 * as an animation trigger and comes back as FinishedReloading, which fills the clip. The flags
 * needsToReload and firingBullet link these steps across frames, so clearing either one elsewhere
 * changes when the next shot can start.
 */
#include "player/Weapon.h"

#include <charconv>
#include <cmath>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "core/ObjectPoolManager.h"
#include "economy/IAPsEvents.h"
#include "economy/IAPsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CameraShaker.h"
#include "player/ChangeWeaponManager.h"
#include "player/GunNozzleFlair.h"
#include "player/GunfireAudio.h"
#include "player/PlayerAnimsManager.h"

namespace {

// Writes the decimal of n into buf (NUL-terminated) and returns a view of it.
std::string_view WriteDecimal(char (&buf)[12], int n) {
    // Twelve bytes fit the longest int, -2147483648 with its 11 characters, plus the terminator,
    // so to_chars cannot run out of room.
    const auto result = std::to_chars(buf, buf + sizeof buf - 1, n);
    *result.ptr = '\0';
    return {buf, static_cast<std::size_t>(result.ptr - buf)};
}

// The topmost object of a part's hierarchy: the enemy a collider belongs to.
eng::GameObject* Root(eng::GameObject* part) {
    while (part->parent()) part = part->parent();
    return part;
}

constexpr int kShotgun = 2;
// The hit kinds sent with HitAnEnemy; the shotgun reports its own kind for legs and body alike.
constexpr int kLegsHit = 0;
constexpr int kBodyHit = 1;
constexpr int kShotgunHit = 2;

}  // namespace

void Weapon::Awake() {
    _gunNozzleFlair = gameObject().GetComponentInChildren<GunNozzleFlair>(true);
    _gunfireAudio = gameObject().GetComponentInChildren<GunfireAudio>(true);
    weaponTransform = &transform();
    weaponSprite = gameObject().GetComponent<eng::SpriteRenderer>();
    // Must be stored before the reset below, which restores the clip size from it; in the other
    // order the clip would end up with zero rounds.
    sceneRoundsPerClip = roundsPerClip;
    roundsPerClipDefault = roundsPerClip;
    ResetToDefaultState();
}

void Weapon::OnEnable() {
    GameEvents::OnFireWeapon.Subscribe<&Weapon::FireWeapon>(this);
    GameEvents::OnStopFire.Subscribe<&Weapon::StopFire>(this);
    GameEvents::OnReload.Subscribe<&Weapon::OnReloadButtonPress>(this);
    GameEvents::OnFinishedReloading.Subscribe<&Weapon::FinishedReloading>(this);
    GameEvents::OnThrewGrenade.Subscribe<&Weapon::HideGun>(this);
    GameEvents::OnGrenadeBlastEnded.Subscribe<&Weapon::UnhideGun>(this);
    GameEvents::OnBeginGameplay.Subscribe<&Weapon::ActivateLaserSight>(this);
    GameEvents::OnGameOverUiHide.Subscribe<&Weapon::DeactivateLaser>(this);
    GameEvents::OnResetEverything.Subscribe<&Weapon::ResetToDefaultState>(this);
    IAPsEvents::OnUseLaserSight.Subscribe<&Weapon::TurnOnLaserSight>(this);
    IAPsEvents::OnUseMoreAmmo.Subscribe<&Weapon::IncreaseAmmoCapacity>(this);
}

void Weapon::OnDisable() {
    GameEvents::OnFireWeapon.Unsubscribe<&Weapon::FireWeapon>(this);
    GameEvents::OnStopFire.Unsubscribe<&Weapon::StopFire>(this);
    GameEvents::OnReload.Unsubscribe<&Weapon::OnReloadButtonPress>(this);
    GameEvents::OnFinishedReloading.Unsubscribe<&Weapon::FinishedReloading>(this);
    GameEvents::OnThrewGrenade.Unsubscribe<&Weapon::HideGun>(this);
    GameEvents::OnGrenadeBlastEnded.Unsubscribe<&Weapon::UnhideGun>(this);
    GameEvents::OnBeginGameplay.Unsubscribe<&Weapon::ActivateLaserSight>(this);
    GameEvents::OnGameOverUiHide.Unsubscribe<&Weapon::DeactivateLaser>(this);
    GameEvents::OnResetEverything.Unsubscribe<&Weapon::ResetToDefaultState>(this);
    IAPsEvents::OnUseLaserSight.Unsubscribe<&Weapon::TurnOnLaserSight>(this);
    IAPsEvents::OnUseMoreAmmo.Unsubscribe<&Weapon::IncreaseAmmoCapacity>(this);
}

void Weapon::ResetToDefaultState() {
    // A shot still waiting for a reload from the last game would take a clip off the fresh
    // ammunition once the flags below clear; it ends here instead.
    StopRoutine(fireRoutine_);
    useLaserSight = false;
    if (laserSightLr) laserSightLr->enabled = false;
    needsToReload = false;
    isReloading = false;
    firingBullet = false;
    flamesPlaying = false;
    // Unlimited spare clips also decide who starts: such a weapon leaves a reset active, while one
    // with counted clips leaves it inactive.
    if (clipsPerUse == -1) {
        clipsString = "∞";
        weaponIsActive = true;
    } else {
        char digits[12];
        clipsString = WriteDecimal(digits, clipsPerUse);
        weaponIsActive = false;
    }
    StopFlames();
    // The booster's raise lasts one game: every reset starts again from the scene's clip.
    roundsPerClipDefault = sceneRoundsPerClip;
    // Has to follow the choice of weaponIsActive above, because SendAmmoUpdate reports nothing for
    // an inactive weapon.
    SetDefaultWeaponAmmo();
}

void Weapon::SendAmmoUpdate() {
    if (!weaponIsActive) return;
    const std::string_view rounds = WriteDecimal(roundsText_, roundsRemaining);
    const std::string_view clips = clipsPerUse == -1 ? std::string_view(clipsString)
                                                     : WriteDecimal(clipsText_, clipsRemaining);
    GameEvents::AmmoUpdater(rounds, clips);
}

// Fills the clip without touching clipsRemaining; the spare clip is taken in FireBullet, when the
// waiting shot resumes.
void Weapon::RefreshWeaponAmmo() {
    roundsRemaining = roundsPerClip;
    SendAmmoUpdate();
}

void Weapon::SetDefaultWeaponAmmo() {
    roundsPerClip = roundsPerClipDefault;
    roundsRemaining = roundsPerClip;
    clipsRemaining = clipsPerUse;
    SendAmmoUpdate();
}

void Weapon::SetWeaponEnabledState(bool b) {
    // Tested against the old state, before weaponIsActive changes below, so a weapon that was
    // already put away skips the nozzle and flame cleanup.
    if (!b && weaponIsActive) {
        if (_gunNozzleFlair) _gunNozzleFlair->SetNozzleActiveState(false);
        if (IsFlameWeapon()) {
            StopFlames();
            flamesPlaying = false;
        }
    }
    if (weaponSprite) weaponSprite->enabled = b;
    weaponIsActive = b;
    if (useLaserSight) SetLaserShown(b);
    if (PlayerAnimsManager::_playerAnims)
        PlayerAnimsManager::_playerAnims->SetAnimBool(stringForAnimBool, b);
    if (b) {
        // If this weapon was put away while FireBullet waited for a reload, clearing the flag ends
        // that wait. The routine then takes off a spare clip, which pays for the full clip given
        // below, and frees the weapon to fire.
        needsToReload = false;
        GameEvents::ReloadPrompt(false);
        // A newly active weapon always starts with a full clip.
        RefreshWeaponAmmo();
    }
}

void Weapon::FireWeapon() {
    const GameManager* game = GameManager::_gameManager;
    const ChangeWeaponManager* changer = ChangeWeaponManager::_changeWeaponManager;
    // Once the game is over no weapon fires, whatever still holds the trigger.
    if (!weaponIsActive || !game || !changer || !game->gameBeingPlayed) return;
    // firingBullet bars a second shot until the current routine lets go, so the fire event may be
    // raised again and again while fireRate still sets the pace.
    if (game->throwingGrenade || !changer->canFireWeapon || roundsRemaining <= 0 || firingBullet)
        return;
    firingBullet = true;
    fireRoutine_ = StartRoutine(FireBullet());
}

eng::Routine Weapon::FireBullet() {
    --roundsRemaining;
    if (!IsFlameWeapon()) {
        // Both points are read at the moment of firing. The impact check runs as a routine of its
        // own, so its delay does not add to the wait between shots.
        const eng::Vec2 start = weaponTransform->position();
        const eng::Vec2 direction = aimTransform->position() - start;
        StartRoutine(BulletImpactChecker(start, direction));
        GameEvents::TrigggerWeaponKickback(stringForAnimKickback);
        if (CameraShaker::_cameraShaker)
            CameraShaker::_cameraShaker->StartCamShake(camShakeStrength);
        if (GameManager::_gameManager) GameManager::_gameManager->BulletFired();
        if (_gunfireAudio) _gunfireAudio->PlayClipWithRandomAdjusters();
    } else if (!flamesPlaying) {
        flamesPlaying = true;
        flamesPs->Play();
        if (_gunfireAudio) {
            _gunfireAudio->StopAudio();
            _gunfireAudio->PlayLoopedClip();
        }
    }
    if (_gunNozzleFlair) _gunNozzleFlair->PlayNozzleFlair(flamesPlaying);
    if (roundsFiredPs) roundsFiredPs->Play();
    SendAmmoUpdate();

    // With 3 rounds in the clip, the shots that leave 2 and 1 wait fireRate, and the one that
    // leaves 0 either gives the weapon up or asks for a reload. Unlimited clips count as -1, not
    // 0, so they take the reload path, and the test after the wait leaves them unreduced.
    if (roundsRemaining > 0) {
        co_await eng::CountDown{fireRate};
    } else if (clipsRemaining == 0) {
        // Spent: the pistol comes back, and this weapon is full again for its next pick-up.
        needsToReload = false;
        GameEvents::ReloadPrompt(false);
        if (ChangeWeaponManager* changer = ChangeWeaponManager::_changeWeaponManager) {
            changer->currentWeapon = 0;
            changer->UpdateWeaponType(0);
        }
        SetDefaultWeaponAmmo();
    } else {
        needsToReload = true;
        GameEvents::ReloadPrompt(true);
        // The flag falls when the reload button is pressed, not when the animation ends, so the
        // spare clip goes first and the rounds return later in FinishedReloading. In between,
        // roundsRemaining is 0 and FireWeapon refuses to shoot.
        co_await eng::WaitUntil{[this] { return !needsToReload; }};
        if (clipsRemaining > 0) {
            --clipsRemaining;
            SendAmmoUpdate();
        }
    }
    firingBullet = false;
    co_await eng::NextFrame{};
}

eng::Routine Weapon::BulletImpactChecker(eng::Vec2 start, eng::Vec2 direction) {
    const GlobalData* data = GlobalData::_globalData;
    ObjectPoolManager* pool = ObjectPoolManager::_objectPoolManager;
    // Without the shared data the mask selects no layer, so the ray hits nothing and the routine
    // leaves through the miss branch. That is why the layer checks further down can use data
    // without a null test.
    const eng::RaycastHit2D hit = eng::Physics2D::Raycast(scene(), start, direction, range,
                                                          data ? data->gunfireLayerMask : 0u);
    if (!hit) {
        // direction still has the length from muzzle to aim point, so it is normalised first;
        // otherwise the trail would overshoot or fall short of range.
        if (pool) pool->UseAndActivateBulletTrail(start, start + direction.Normalized() * range);
        co_return;
    }
    eng::GameObject* part = hit.gameObject();
    eng::GameObject* victim = Root(part);
    const eng::Vec2 point = hit.point;
    const eng::Vec2 muzzle = weaponTransform->position();
    // At the default of 9.5, a hit 6 units away draws no trail and one 12 units away does.
    if (pool && eng::Vec2::Distance(muzzle, point) > minDistForBulletVfx)
        pool->UseAndActivateBulletTrail(muzzle, point);

    co_await bulletImpactDelay;

    // The part's layer now: an enemy that died meanwhile has moved to the dead layer.
    const int layer = part->layer();
    const bool shotgun = ChangeWeaponManager::_changeWeaponManager &&
                         ChangeWeaponManager::_changeWeaponManager->currentWeapon == kShotgun;
    int dealt = 0;
    int kind = 0;
    if (layer == data->enemyLegsLayerIndex) {
        // Halves go to the even neighbour: 32.5 deals 32, 19.5 deals 20.
        const float scaled = static_cast<float>(damage) * data->nonHeadshotMultiplier;
        dealt = static_cast<int>(std::nearbyint(scaled));
        kind = shotgun ? kShotgunHit : kLegsHit;
    } else if (layer == data->enemyBodyLayerIndex) {
        dealt = damage;
        kind = shotgun ? kShotgunHit : kBodyHit;
    } else {
        co_return;
    }
    GameEvents::HitAnEnemy(victim, dealt, kind, point);
    if (GameManager::_gameManager) GameManager::_gameManager->EnemyHit();
}

void Weapon::OnReloadButtonPress() {
    // Cleared before the isReloading test, because this is what releases the shot waiting in
    // FireBullet. isReloading then keeps repeated presses from triggering the animation again
    // before FinishedReloading.
    needsToReload = false;
    GameEvents::ReloadPrompt(false);
    if (weaponIsActive && !isReloading) {
        isReloading = true;
        GameEvents::TrigggerWeaponReloadAnim(stringForAnimReload);
    }
}

void Weapon::FinishedReloading() {
    // Inactive weapons receive this event too: their clips are filled as well, but SendAmmoUpdate
    // keeps them silent.
    isReloading = false;
    RefreshWeaponAmmo();
}

void Weapon::StopFire() {
    // A ray shot ends by itself. For flames, a round already being spent still waits out its
    // fireRate, so letting go and pressing again does not speed up firing.
    if (!IsFlameWeapon()) return;
    StopFlames();
    if (_gunfireAudio) _gunfireAudio->StopAudio();
    if (_gunNozzleFlair) _gunNozzleFlair->StopFlameFlair();
    flamesPlaying = false;
}

void Weapon::HideGun() {
    const ChangeWeaponManager* changer = ChangeWeaponManager::_changeWeaponManager;
    if (!weaponIsActive || !changer || changer->currentWeapon == 0) return;
    if (weaponSprite) weaponSprite->enabled = false;
    if (useLaserSight) SetLaserShown(false);
}

void Weapon::UnhideGun() {
    const ChangeWeaponManager* changer = ChangeWeaponManager::_changeWeaponManager;
    if (!weaponIsActive || !changer || changer->currentWeapon == 0) return;
    StartRoutine(GunUnhideDelay());
}

eng::Routine Weapon::GunUnhideDelay() {
    co_await eng::CountDown{0.1f};
    // A weapon put away meanwhile stays hidden.
    if (!weaponIsActive) co_return;
    if (weaponSprite) weaponSprite->enabled = true;
    if (useLaserSight) SetLaserShown(true);
}

void Weapon::TurnOnLaserSight() {
    // Only records the booster. The line appears when gameplay begins, when the weapon is switched
    // on or when it is unhidden, and a reset clears the booster again.
    useLaserSight = true;
}

void Weapon::ActivateLaserSight() {
    if (useLaserSight && weaponIsActive) SetLaserShown(true);
}

void Weapon::DeactivateLaser() {
    if (useLaserSight) SetLaserShown(false);
}

void Weapon::IncreaseAmmoCapacity() {
    const IAPsManager* boosters = IAPsManager::_iapsManager;
    if (!boosters) return;
    // The fraction multiplies the clip size: at 1.5, a clip of 15 becomes 22, as the cast drops
    // the half.
    const int raised =
        static_cast<int>(static_cast<float>(roundsPerClip) * boosters->ammoIncreaseFraction);
    roundsPerClip = raised;
    // Raised as well, or SetDefaultWeaponAmmo would bring back the smaller clip once the weapon is
    // spent.
    roundsPerClipDefault = raised;
    roundsRemaining = raised;
    clipsRemaining = clipsPerUse;
    SendAmmoUpdate();
}

void Weapon::SetLaserShown(bool shown) {
    if (laserSightLr) laserSightLr->enabled = shown;
}

void Weapon::StopFlames() {
    if (flamesPs) flamesPs->Stop();
}
