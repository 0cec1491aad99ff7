#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace eng
class GunNozzleFlair;
class GunfireAudio;

// One of the four weapons the character carries. All four listen to the same events; only the
// active one fires, reloads, shows itself and reports its ammunition. A ray weapon casts one
// ray per shot towards its aim point and reports a legs or body hit 0.05 s later; the
// flamethrower emits flames whose particles deal the damage instead.
class Weapon : public eng::Behaviour {
  public:
    // Scene values.
    std::string stringForAnimBool;                 // the character's pose for this weapon
    std::string stringForAnimKickback;             // recoil trigger, once per ray shot
    std::string stringForAnimReload;               // reload trigger
    eng::ParticleSystem* roundsFiredPs = nullptr;  // may be absent
    eng::ParticleSystem* flamesPs = nullptr;       // only the flamethrower has flames
    eng::LineRenderer* laserSightLr = nullptr;
    bool useLaserSight = false;
    int camShakeStrength = 1;  // 1 small to 4 huge
    int roundsPerClip = 0;
    int clipsPerUse = 0;  // spare clips; -1 is unlimited
    std::string clipsString;
    bool needsToReload = false;
    float fireRate = 0.0f;  // seconds between shots (flames: between rounds spent)
    float range = 0.0f;
    int damage = 0;
    bool flamesPlaying = false;
    bool isReloading = false;
    bool weaponIsActive = false;
    bool firingBullet = false;
    int roundsRemaining = 0;
    // Clip size whenever the ammunition returns to its defaults; raised by "Ammo Up".
    int roundsPerClipDefault = 0;
    // The clip size the scene gave, so that a raise lasts one game and never compounds.
    int sceneRoundsPerClip = 0;
    int clipsRemaining = 0;
    GunNozzleFlair* _gunNozzleFlair = nullptr;  // found among the children when waking
    GunfireAudio* _gunfireAudio = nullptr;      // found among the children when waking
    eng::Transform* weaponTransform = nullptr;
    eng::Transform* aimTransform = nullptr;  // scene: a point ahead of the muzzle
    eng::SpriteRenderer* weaponSprite = nullptr;
    float minDistForBulletVfx = 9.5f;
    eng::WaitForSeconds bulletImpactDelay{0.05f};

    // Hub handlers.
    void FireWeapon();
    void StopFire();
    void OnReloadButtonPress();
    void FinishedReloading();
    void HideGun();
    void UnhideGun();
    void ActivateLaserSight();
    void DeactivateLaser();
    void ResetToDefaultState();
    void TurnOnLaserSight();
    void IncreaseAmmoCapacity();

    void SetWeaponEnabledState(bool b);
    void RefreshWeaponAmmo();
    void SetDefaultWeaponAmmo();
    void SendAmmoUpdate();

    bool IsFlameWeapon() const { return flamesPs != nullptr; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Routine FireBullet();
    eng::Routine BulletImpactChecker(eng::Vec2 start, eng::Vec2 direction);
    eng::Routine GunUnhideDelay();
    void SetLaserShown(bool shown);
    void StopFlames();

    eng::RoutineHandle fireRoutine_{};

    // The ammunition texts of the last report; they outlive the raise.
    char roundsText_[12] = {};
    char clipsText_[12] = {};
};
