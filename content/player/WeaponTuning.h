#pragma once

#include <array>

#include "content/art/Rig.h"
#include "platform/core/Math.h"
#include "player/ChangeWeaponManager.h"

// The character's four weapons, by weapon number, and what they drop and spray.
namespace content::player {

using eng::Vec2;

// Enemies have 250 health. The clip sizes are chosen so that the "Ammo Up" booster (x1.5,
// rounded down) turns the shotgun's 7 into 10 and the pistol's 12 into 18.
struct WeaponTuning {
    const char* name;
    const char* sprite;
    const char* pose;    // the character's pose bool
    const char* kick;    // recoil trigger
    const char* reload;  // reload trigger
    const char* shot;    // shot sound
    int roundsPerClip;
    int clipsPerUse;
    float fireRate;
    float range;
    int damage;
    int camShake;
    Vec2 muzzle;   // from the grip, the weapon level and pointing right (as painted)
    Vec2 support;  // where the other hand holds it
    float grip;    // the grip's distance from the shoulder along the aim
};

inline constexpr int kPistol = 0;
inline constexpr int kRifle = 1;
inline constexpr int kShotgun = 2;
inline constexpr int kFlamethrower = 3;

// Ray ranges reach past the right edge of the widest view (the catcher stops them there).
constexpr float kRayRange = 32.0f;

inline constexpr std::array<WeaponTuning, ChangeWeaponManager::kWeaponCount> kWeapons{{
    // Endless and modest: five body hits (or eight legs hits) a kill, three shots a second.
    {"Pistol", "weapon.pistol", "pistolEquipped", "pistolKick", "pistolReload", "sfx.pistol.shot",
     12, -1, 0.3f, kRayRange, 50, 1, art::rig::kPistol.muzzle, art::rig::kPistol.support, 0.74f},
    // Fast: ten shots a second, six body hits a kill, three spare magazines.
    {"Assault Rifle", "weapon.rifle", "rifleEquipped", "rifleKick", "rifleReload", "sfx.rifle.shot",
     30, 3, 0.1f, kRayRange, 45, 2, art::rig::kRifle.muzzle, art::rig::kRifle.support, 0.30f},
    // Slow and powerful with few rounds: a body hit kills from full health (a one-shot kill).
    {"Shotgun", "weapon.shotgun", "shotgunEquipped", "shotgunKick", "shotgunReload",
     "sfx.shotgun.shot", 7, 2, 0.8f, kRayRange, 250, 3, art::rig::kShotgun.muzzle,
     art::rig::kShotgun.support, 0.28f},
    // Short reach, little fuel, hugely effective: every flame that touches deals 15, about 60
    // flames a second; 100 units spent at 20 a second, no spare tank.
    {"Flamethrower", "weapon.flamethrower", "flamethrowerEquipped", "flamethrowerKick",
     "flamethrowerReload", "sfx.flame.loop", 100, 0, 0.05f, 0.0f, 15, 1,
     art::rig::kFlamethrower.muzzle, art::rig::kFlamethrower.support, 0.30f},
}};

// Drops, out of 100 per kill (a chance c gives c + 1 in 100): weapons now and then while the
// pistol is held, a grenade seldom.
constexpr int kWeaponDropChance = 7;
constexpr int kGrenadeDropChance = 2;

// The flames: a narrow cone reaching about four units.
constexpr float kFlameSpeed = 7.0f;
constexpr float kFlameLifetime = 0.55f;
constexpr float kFlameRate = 60.0f;

}  // namespace content::player
