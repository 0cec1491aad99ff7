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

// Creatures (face left), from the body's centre. Their sprites are cut tight around what they
// show, so that at scale 1 the body ("enemy.body", "enemyusd.body") is 1.2 across with its
// outline, the spike ring 1.3 times that, the pair of eyes 0.55 and the mouth 0.34 wide; the
// eyes and the mouth pivot at their middles. Back to front: arm (back), legs, spikes, body,
// mouth, eyes, arm (front); the body hides the tops of the legs.
constexpr float kBodyRadius = 0.6f;
constexpr float kBodyHeight = 1.05f;  // the body's centre above the soles
constexpr Vec2 kEyes{-0.2f, 0.12f};
constexpr Vec2 kMouth{-0.28f, -0.2f};
// The legs pivot at the hips and hang kEnemyLegLength down to the soles.
constexpr Vec2 kEnemyHipBack{0.2f, -0.55f};
constexpr Vec2 kEnemyHipFront{-0.2f, -0.55f};
constexpr float kEnemyLegLength = 0.52f;
// The wall attacker's clubbing arms pivot at the shoulders and hang kUsdArmLength down.
constexpr Vec2 kUsdShoulderBack{0.3f, 0.05f};
constexpr Vec2 kUsdShoulderFront{-0.3f, 0.05f};
constexpr float kUsdArmLength = 0.55f;

}  // namespace art::rig
