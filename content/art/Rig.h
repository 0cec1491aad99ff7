#pragma once

#include "platform/core/Math.h"

// Where the painted parts join, in scene units at scale 1, measured from each sprite's pivot.
// Limbs are painted hanging straight down from their pivot (the joint they turn about), so an
// animation rotates them from there; the next joint lies `length` below the pivot.
namespace art::rig {

using eng::Vec2;

// The character (faces right), about 2.6 units from the soles to the top of the hair.
// "player.torso" pivots at the hips, which stand this high above the soles.
constexpr float kHipHeight = 1.06f;
// From the torso's pivot: the shoulder (both arms turn about it) and the neck.
constexpr Vec2 kShoulder{0.04f, 0.74f};
constexpr Vec2 kNeck{0.02f, 0.86f};
// The hips' joints for the back and the front leg.
constexpr Vec2 kHipBack{-0.10f, 0.0f};
constexpr Vec2 kHipFront{0.10f, 0.0f};
// "player.head" and "player.hair" share a canvas and pivot at the neck; the head's centre.
constexpr Vec2 kHeadCentre{0.05f, 0.36f};
constexpr float kHeadRadius = 0.31f;
constexpr float kUpperArmLength = 0.42f;  // shoulder to elbow
constexpr float kLowerArmLength = 0.38f;  // elbow to wrist
constexpr float kLegLength = 0.92f;       // hip to ankle
constexpr float kAnkleHeight = 0.14f;     // "player.shoe" pivots at the ankle
// The middle of the palm of "player.hand" below the wrist, where a weapon's grip sits.
constexpr Vec2 kPalm{0.02f, -0.10f};

// Weapons pivot at their grip; the muzzle (where shots and flashes start) and the spot the
// other hand holds, both from the grip, with the weapon level and pointing right.
struct WeaponPoints {
    Vec2 muzzle;
    Vec2 support;
};
constexpr WeaponPoints kPistol{{0.46f, 0.10f}, {0.0f, 0.0f}};
constexpr WeaponPoints kRifle{{1.02f, 0.09f}, {0.46f, 0.02f}};
constexpr WeaponPoints kShotgun{{0.96f, 0.10f}, {0.50f, 0.01f}};
constexpr WeaponPoints kFlamethrower{{0.98f, 0.07f}, {0.44f, 0.0f}};

// Creatures (face left). "enemy.body", "enemy.spikes", "enemy.eyes" and "enemy.mouth" share
// one canvas centred on the body; so do the wall attacker's "enemyusd.body" and
// "enemyusd.spikes", which wear the same eyes and mouth. Back to front: legs, spikes, body,
// eyes, mouth; the legs tuck under the body, which hides their tops.
constexpr float kBodyRadius = 0.62f;
// The legs' pivots (hips) from the body's centre, back and front, and the leg's length to the
// sole; the body's centre stands kBodyHeight above the soles.
constexpr Vec2 kEnemyHipBack{0.22f, -0.44f};
constexpr Vec2 kEnemyHipFront{-0.20f, -0.46f};
constexpr float kEnemyLegLength = 0.40f;
constexpr float kBodyHeight = 0.86f;
// The wall attacker's striking arm turns about its shoulder on its front flank and is drawn
// behind the body (before the spikes), so that swung up it strikes the wall over the head;
// its fist is kUsdArmLength below the shoulder.
constexpr Vec2 kUsdShoulder{-0.40f, 0.02f};
constexpr float kUsdArmLength = 0.78f;

}  // namespace art::rig
