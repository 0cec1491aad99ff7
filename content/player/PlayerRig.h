#pragma once

#include "content/art/Rig.h"
#include "platform/core/Math.h"

// The character's rig: its joints, the aim's range and the paths of its parts, from the
// character's object, as the builders make them and the animations move them.
namespace content::player {

using eng::Vec2;

// Joints from the art (content/art/Rig.h): the torso pivots at the hips, limbs hang straight
// down from their joints.
inline constexpr float kHipHeight = art::rig::kHipHeight;
inline constexpr float kUpperArm = art::rig::kUpperArmLength;
inline constexpr float kLowerArm = art::rig::kLowerArmLength;
inline constexpr Vec2 kPalm = art::rig::kPalm;

// The aim: the slider's 0 points the guns 42 degrees down (the near lane's legs close by); the
// default 0.6 points them 10.8 degrees down, about level with the middle of the room; from there
// the top of the slider lifts them to 45 degrees up, so that the wall attackers on the catwalk
// can be shot for most of their walk, not only as they come in at the right edge.
inline constexpr float kAimLow = -42.0f;
inline constexpr float kAimDefault = 0.6f;
inline constexpr float kAimDefaultAngle = -10.8f;
inline constexpr float kAimHigh = 45.0f;

// Paths of the rig, from the character's object.
inline constexpr const char* kTorso = "Torso";
inline constexpr const char* kAim = "Torso/Aim";
inline constexpr const char* kRecoil = "Torso/Aim/Recoil";
inline constexpr const char* kArmFront = "Torso/Aim/Recoil/Arm Front";
inline constexpr const char* kForearmFront = "Torso/Aim/Recoil/Arm Front/Forearm Front";
inline constexpr const char* kArmBack = "Torso/Aim/Recoil/Arm Back";
inline constexpr const char* kForearmBack = "Torso/Aim/Recoil/Arm Back/Forearm Back";
inline constexpr const char* kHeldGrenade =
    "Torso/Aim/Recoil/Arm Back/Forearm Back/Hand Back/Grenade";
inline constexpr const char* kThrownGrenade = "Thrown Grenade";
inline constexpr const char* kBlastFlash = "Blast Flash";

// Two-bone reach: the shoulder and elbow turns (in the aim's frame, limbs hanging down at 0)
// that put the hand `reach` along the aim, the elbow bent downwards.
struct ArmPose {
    float upper;
    float lower;
};
ArmPose Reach(float reach);

}  // namespace content::player
