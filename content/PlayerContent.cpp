#include <array>
#include <cmath>
#include <string>

#include "content/ControllerLibrary.h"
#include "content/SceneKit.h"
#include "content/SceneParts.h"
#include "content/WorldLayout.h"
#include "content/art/Rig.h"
#include "core/GlobalData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BulletDistancePositioner.h"
#include "player/CameraShaker.h"
#include "player/ChangeWeaponManager.h"
#include "player/FlamethrowerAnimEvent.h"
#include "player/FlashIntensityListener.h"
#include "player/GrenadeAudio.h"
#include "player/GunNozzleFlair.h"
#include "player/GunfireAudio.h"
#include "player/ParticleCollisionEvents.h"
#include "player/PlayerAnimsManager.h"
#include "player/PlayerAudioController.h"
#include "player/PlayerDeathVisuals.h"
#include "player/Weapon.h"
#include "player/WeaponReloadAudio.h"
#include "ui/HairColourChangeListener.h"
#include "ui/SkinColourChangeListener.h"
#include "ui/WeaponPopupHandler.h"

namespace content {

namespace {

using eng::AnimatedProperty;
using eng::Color;
using eng::Interpolation;
using eng::Keyframe;
using eng::Vec2;

// ---- the weapons ------------------------------------------------------------------------
//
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
    Vec2 muzzle;   // from the grip, the weapon level and pointing right
    Vec2 support;  // where the other hand holds it
    float grip;    // the grip's distance from the shoulder along the aim
};

constexpr int kPistol = 0;
constexpr int kRifle = 1;
constexpr int kShotgun = 2;
constexpr int kFlamethrower = 3;

// Ray ranges reach past the right edge of the widest view (the catcher stops them there).
constexpr float kRayRange = 32.0f;

const std::array<WeaponTuning, ChangeWeaponManager::kWeaponCount> kWeapons{{
    // Endless and modest: five body hits (or eight legs hits) a kill, three shots a second.
    {"Pistol",
     "weapon.pistol",
     "pistolEquipped",
     "pistolKick",
     "pistolReload",
     "sfx.pistol.shot",
     12,
     -1,
     0.3f,
     kRayRange,
     50,
     1,
     {0.46f, 0.10f},
     {0.0f, 0.0f},
     0.74f},
    // Fast: ten shots a second, six body hits a kill, three spare magazines.
    {"Assault Rifle",
     "weapon.rifle",
     "rifleEquipped",
     "rifleKick",
     "rifleReload",
     "sfx.rifle.shot",
     30,
     3,
     0.1f,
     kRayRange,
     45,
     2,
     {1.02f, 0.09f},
     {0.46f, 0.02f},
     0.30f},
    // Slow and powerful with few rounds: a body hit kills from full health (a one-shot kill).
    {"Shotgun",
     "weapon.shotgun",
     "shotgunEquipped",
     "shotgunKick",
     "shotgunReload",
     "sfx.shotgun.shot",
     7,
     2,
     0.8f,
     kRayRange,
     250,
     3,
     {0.96f, 0.10f},
     {0.50f, 0.01f},
     0.28f},
    // Short reach, little fuel, hugely effective: every flame that touches deals 15, about 60
    // flames a second; 100 units spent at 20 a second, no spare tank.
    {"Flamethrower",
     "weapon.flamethrower",
     "flamethrowerEquipped",
     "flamethrowerKick",
     "flamethrowerReload",
     "sfx.flame.loop",
     100,
     0,
     0.05f,
     0.0f,
     15,
     1,
     {0.98f, 0.07f},
     {0.44f, 0.0f},
     0.30f},
}};

// Drops, out of 100 per kill (a chance c gives c + 1 in 100): weapons now and then while the
// pistol is held, a grenade seldom.
constexpr int kWeaponDropChance = 7;
constexpr int kGrenadeDropChance = 2;

// The flames: a narrow cone reaching about four units.
constexpr float kFlameSpeed = 7.0f;
constexpr float kFlameLifetime = 0.55f;
constexpr float kFlameRate = 60.0f;

// ---- the character ----------------------------------------------------------------------
//
// Joints from the art (content/art/Rig.h): the torso pivots at the hips, limbs hang straight
// down from their joints.
constexpr float kHipHeight = art::rig::kHipHeight;
constexpr float kUpperArm = art::rig::kUpperArmLength;
constexpr float kLowerArm = art::rig::kLowerArmLength;
constexpr Vec2 kPalm = art::rig::kPalm;

// The aim: the slider's 0 points the guns 42 degrees down (the near lane's legs close by); the
// default 0.6 points them 10.8 degrees down, about level with the middle of the room; from there
// the top of the slider lifts them to 45 degrees up, so that the wall attackers on the catwalk
// can be shot for most of their walk, not only as they come in at the right edge.
constexpr float kAimLow = -42.0f;
constexpr float kAimDefault = 0.6f;
constexpr float kAimDefaultAngle = -10.8f;
constexpr float kAimHigh = 45.0f;
// A limb sprite hangs down; turned this far it points along the aim.
constexpr float kAlongAim = 90.0f;

// Lengths of the character's clips at speed 1.
constexpr float kKickTime = 0.1f;
constexpr float kPistolReloadTime = 0.9f;
constexpr float kRifleReloadTime = 1.3f;
constexpr float kShotgunReloadTime = 1.2f;
constexpr float kFlameReloadTime = 1.2f;
constexpr float kThrowBlast = 0.9f;
constexpr float kThrowTime = 1.6f;
constexpr float kHitTime = 0.3f;
// How long the player cannot be hurt again after a hit.
constexpr float kInvincibleTime = 1.5f;
constexpr float kDeathTime = 0.7f;

// Two-bone reach: the shoulder and elbow turns (in the aim's frame, limbs hanging down at 0)
// that put the hand `reach` along the aim, the elbow bent downwards.
struct ArmPose {
    float upper;
    float lower;
};
ArmPose Reach(float reach) {
    const float d = std::fmin(std::fmax(reach, 0.05f), kUpperArm + kLowerArm - 0.01f);
    const float shoulder =
        std::acos((kUpperArm * kUpperArm + d * d - kLowerArm * kLowerArm) / (2.0f * kUpperArm * d));
    const float elbow = std::acos((kUpperArm * kUpperArm + kLowerArm * kLowerArm - d * d) /
                                  (2.0f * kUpperArm * kLowerArm));
    constexpr float kDeg = 57.29578f;
    return {kAlongAim - shoulder * kDeg, 180.0f - elbow * kDeg};
}

eng::SpriteRenderer& AddSprite(eng::GameObject& go, const char* sprite, int order,
                               const char* layer = "Player") {
    return kit::AddSprite(go, sprite, layer, order);
}

eng::GameObject& AddPart(eng::Scene& scene, eng::GameObject& parent, const char* name, Vec2 at,
                         const char* sprite, int order) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    go.transform().SetLocalPosition(at);
    if (sprite) AddSprite(go, sprite, order);
    return go;
}

eng::AudioSource& AddSource(eng::GameObject& go, const char* clip) {
    eng::AudioSource& source = go.AddComponent<eng::AudioSource>();
    source.output = eng::MixerGroup::GameplaySounds;
    if (clip) source.clip = &eng::AudioLibrary::Get(clip);
    return source;
}

std::vector<Keyframe> Hold(float value) {
    return {{0.0f, value}};
}

// Paths of the rig, from the character's object.
constexpr const char* kTorso = "Torso";
constexpr const char* kAim = "Torso/Aim";
constexpr const char* kRecoil = "Torso/Aim/Recoil";
constexpr const char* kArmFront = "Torso/Aim/Recoil/Arm Front";
constexpr const char* kForearmFront = "Torso/Aim/Recoil/Arm Front/Forearm Front";
constexpr const char* kArmBack = "Torso/Aim/Recoil/Arm Back";
constexpr const char* kForearmBack = "Torso/Aim/Recoil/Arm Back/Forearm Back";
constexpr const char* kHeldGrenade = "Torso/Aim/Recoil/Arm Back/Forearm Back/Hand Back/Grenade";
constexpr const char* kThrownGrenade = "Thrown Grenade";
constexpr const char* kBlastFlash = "Blast Flash";

// The blinking parts while the player cannot be hurt.
constexpr std::array<const char*, 11> kBlinkParts{
    "Torso",
    "Torso/Head",
    "Torso/Head/Hair",
    "Leg Back",
    "Leg Back/Shoe Back",
    "Leg Front",
    "Leg Front/Shoe Front",
    "Torso/Aim/Recoil/Arm Front",
    "Torso/Aim/Recoil/Arm Front/Forearm Front",
    "Torso/Aim/Recoil/Arm Back",
    "Torso/Aim/Recoil/Arm Back/Forearm Back",
};

// The aim layer: one pose that the aim value scrubs through, from low to high.
const eng::AnimatorController& AimController() {
    return ControllerLibrary::Shared("Player Aim", [](eng::AnimatorController& c) {
        c.AddFloat("aimValue", kAimDefault);
        eng::AnimationClip& aim = c.AddClip("aim", 1.0f, false);
        aim.AddCurve(kAim, AnimatedProperty::Rotation,
                     {{0.0f, kAimLow}, {kAimDefault, kAimDefaultAngle}, {1.0f, kAimHigh}});
        c.AddState("aim", &aim).TimeParameter("aimValue");
    });
}

// The hurt layer: breathing, the flinch of a hit and the blinking while invincible.
const eng::AnimatorController& HurtController() {
    return ControllerLibrary::Shared("Player Hurt", [](eng::AnimatorController& c) {
        c.AddTrigger("playerHit");
        c.AddBool("tempInvincible");
        c.AddBool("playerDied");
        eng::AnimationClip& breathe = c.AddClip("breathe", 2.4f, true);
        breathe.AddCurve(kTorso, AnimatedProperty::PositionY,
                         {{0.0f, kHipHeight, Interpolation::Smooth},
                          {1.2f, kHipHeight + 0.015f, Interpolation::Smooth},
                          {2.4f, kHipHeight}});
        eng::AnimationClip& hit = c.AddClip("hit", kHitTime, false);
        hit.AddCurve(kTorso, AnimatedProperty::Rotation,
                     {{0.0f, 0.0f}, {0.08f, 9.0f, Interpolation::Smooth}, {kHitTime, 0.0f}})
            .AddEvent(0.02f, "StartTempInvincibility");
        eng::AnimationClip& blink = c.AddClip("invincible", kInvincibleTime, false);
        std::vector<Keyframe> flicker;
        for (int i = 0; i * 0.1f < kInvincibleTime; ++i)
            flicker.push_back({i * 0.1f, i % 2 == 0 ? 0.0f : 1.0f});
        flicker.push_back({kInvincibleTime, 1.0f});
        for (const char* part : kBlinkParts)
            blink.AddCurve(part, AnimatedProperty::RendererEnabled, flicker);
        blink.AddEvent(kInvincibleTime, "RemoveInvincibility");

        c.AddState("breathe", &breathe);
        c.AddState("hit", &hit);
        c.AddState("invincible", &blink);
        // Dead, the character neither breathes nor blinks: every part shows as it fell.
        c.AddState("dead", nullptr);
        c.AddAnyStateTransition("dead").If("playerDied");
        c.AddTransition("breathe", "hit").If("playerHit");
        c.AddTransition("hit", "invincible").ExitTime(1.0f);
        c.AddTransition("invincible", "breathe").IfNot("tempInvincible");
    });
}

// Constant arm angles of a weapon's pose, as curves on one clip.
void AddPoseCurves(eng::AnimationClip& clip, const WeaponTuning& w) {
    const ArmPose front = Reach(w.grip);
    const ArmPose back = Reach(w.grip + w.support.x);
    clip.AddCurve(kArmFront, AnimatedProperty::Rotation, Hold(front.upper))
        .AddCurve(kForearmFront, AnimatedProperty::Rotation, Hold(front.lower))
        .AddCurve(kArmBack, AnimatedProperty::Rotation, Hold(back.upper))
        .AddCurve(kForearmBack, AnimatedProperty::Rotation, Hold(back.lower));
}

// The actions layer: a pose per weapon, its recoil and its reload, the throw and death.
const eng::AnimatorController& ActionsController() {
    return ControllerLibrary::Shared("Player Actions", [](eng::AnimatorController& c) {
        for (const WeaponTuning& w : kWeapons) {
            c.AddBool(w.pose, &w == &kWeapons[kPistol]);
            c.AddTrigger(w.kick);
            c.AddTrigger(w.reload);
        }
        c.AddFloat("reloadSpeed", 1.0f);
        c.AddTrigger("throwGrenade");
        c.AddBool("playerDied");

        const std::array<float, 4> reloadTimes{kPistolReloadTime, kRifleReloadTime,
                                               kShotgunReloadTime, kFlameReloadTime};
        for (int i = 0; i < ChangeWeaponManager::kWeaponCount; ++i) {
            const WeaponTuning& w = kWeapons[static_cast<std::size_t>(i)];
            const std::string name = w.name;
            eng::AnimationClip& pose = c.AddClip(name + " pose", 1.0f, true);
            AddPoseCurves(pose, w);
            pose.AddCurve(kRecoil, AnimatedProperty::PositionX, Hold(0.0f))
                .AddCurve(kRecoil, AnimatedProperty::Rotation, Hold(0.0f));

            eng::AnimationClip& kick = c.AddClip(name + " kick", kKickTime, false);
            AddPoseCurves(kick, w);
            const float kickBack = -0.04f * static_cast<float>(w.camShake);
            kick.AddCurve(kRecoil, AnimatedProperty::PositionX,
                          {{0.0f, kickBack}, {kKickTime, 0.0f, Interpolation::Smooth}})
                .AddCurve(kRecoil, AnimatedProperty::Rotation,
                          {{0.0f, 2.5f * static_cast<float>(w.camShake)}, {kKickTime, 0.0f}});

            const float t = reloadTimes[static_cast<std::size_t>(i)];
            eng::AnimationClip& reload = c.AddClip(name + " reload", t, false);
            const ArmPose front = Reach(w.grip);
            const ArmPose back = Reach(w.grip + w.support.x);
            reload
                .AddCurve(kRecoil, AnimatedProperty::Rotation,
                          {{0.0f, 0.0f, Interpolation::Smooth},
                           {0.2f * t, -28.0f},
                           {0.8f * t, -28.0f, Interpolation::Smooth},
                           {t, 0.0f}})
                .AddCurve(kRecoil, AnimatedProperty::PositionX, Hold(0.0f))
                .AddCurve(kArmFront, AnimatedProperty::Rotation, Hold(front.upper))
                .AddCurve(kForearmFront, AnimatedProperty::Rotation, Hold(front.lower))
                .AddCurve(kArmBack, AnimatedProperty::Rotation,
                          {{0.0f, back.upper, Interpolation::Smooth},
                           {0.35f * t, back.upper - 35.0f, Interpolation::Smooth},
                           {0.7f * t, back.upper, Interpolation::Smooth},
                           {t, back.upper}})
                .AddCurve(kForearmBack, AnimatedProperty::Rotation, Hold(back.lower));
            switch (i) {
                case kPistol:
                    reload.AddEvent(0.15f * t, "PistolClipDiscard")
                        .AddEvent(0.65f * t, "PistolClipInsert");
                    break;
                case kRifle:
                    reload.AddEvent(0.2f * t, "RifleMagDiscard").AddEvent(0.7f * t, "RifleNewMag");
                    break;
                case kShotgun:
                    reload.AddEvent(0.25f * t, "ShotgunShellInsert")
                        .AddEvent(0.5f * t, "ShotgunShellInsert")
                        .AddEvent(0.75f * t, "ShotgunShellInsert");
                    break;
                default:
                    break;
            }
            reload.AddEvent(t, "FinishedReloading");

            c.AddState(name, &pose);
            c.AddState(name + " kick", &kick);
            c.AddState(name + " reload", &reload).SpeedParameter("reloadSpeed");
        }

        // The throw: the gun goes down, the other hand swings the grenade up and over, the
        // blast lights the room, and the player may be hurt again when it ends.
        eng::AnimationClip& toss = c.AddClip("throw", kThrowTime, false);
        const ArmPose rest = Reach(0.6f);
        toss.AddCurve(kRecoil, AnimatedProperty::Rotation,
                      {{0.0f, 0.0f, Interpolation::Smooth},
                       {0.2f, -35.0f},
                       {1.3f, -35.0f, Interpolation::Smooth},
                       {kThrowTime, 0.0f}})
            .AddCurve(kRecoil, AnimatedProperty::PositionX, Hold(0.0f))
            .AddCurve(kArmFront, AnimatedProperty::Rotation, Hold(rest.upper))
            .AddCurve(kForearmFront, AnimatedProperty::Rotation, Hold(rest.lower))
            .AddCurve(kArmBack, AnimatedProperty::Rotation,
                      {{0.0f, rest.upper, Interpolation::Smooth},
                       {0.45f, 200.0f, Interpolation::Smooth},
                       {0.6f, 60.0f, Interpolation::Smooth},
                       {1.3f, 60.0f, Interpolation::Smooth},
                       {kThrowTime, rest.upper}})
            .AddCurve(kForearmBack, AnimatedProperty::Rotation, Hold(10.0f))
            .AddCurve(kHeldGrenade, AnimatedProperty::Active,
                      {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.58f, 0.0f}})
            .AddCurve(kThrownGrenade, AnimatedProperty::Active,
                      {{0.0f, 0.0f}, {0.58f, 1.0f}, {kThrowBlast, 0.0f}})
            .AddCurve(kThrownGrenade, AnimatedProperty::PositionX,
                      {{0.58f, 0.6f}, {kThrowBlast, 6.6f}})
            .AddCurve(kThrownGrenade, AnimatedProperty::PositionY,
                      {{0.58f, 2.6f, Interpolation::Smooth},
                       {0.75f, 4.2f, Interpolation::Smooth},
                       {kThrowBlast, 2.6f}})
            .AddCurve(kThrownGrenade, AnimatedProperty::Rotation,
                      {{0.58f, 0.0f}, {kThrowBlast, -540.0f}})
            .AddCurve(kBlastFlash, AnimatedProperty::Scale,
                      {{0.0f, 0.0f}, {kThrowBlast, 1.0f}, {1.15f, 14.0f}})
            .AddCurve(kBlastFlash, AnimatedProperty::ColorA,
                      {{0.0f, 0.0f}, {kThrowBlast, 0.95f}, {1.5f, 0.0f, Interpolation::Smooth}})
            .AddEvent(0.1f, "PlayBeepingSound")
            .AddEvent(0.5f, "PlayChargeSound")
            .AddEvent(kThrowBlast, "GrenadeBlastImpact")
            .AddEvent(kThrowBlast, "PlayExplosionSound")
            .AddEvent(kThrowTime, "GrenadeBlastEnd");
        c.AddState("throw", &toss);

        // Death: the character topples backwards.
        eng::AnimationClip& death = c.AddClip("death", kDeathTime, false);
        death
            .AddCurve("", AnimatedProperty::Rotation,
                      {{0.0f, 0.0f, Interpolation::Smooth}, {kDeathTime, 78.0f}})
            .AddCurve(kRecoil, AnimatedProperty::Rotation, {{0.0f, 0.0f}, {kDeathTime, -60.0f}});
        c.AddState("death", &death);

        c.SetDefaultState(kWeapons[kPistol].name);
        c.AddAnyStateTransition("death").If("playerDied");
        for (int i = 0; i < ChangeWeaponManager::kWeaponCount; ++i) {
            const WeaponTuning& w = kWeapons[static_cast<std::size_t>(i)];
            const std::string name = w.name;
            for (const WeaponTuning& other : kWeapons)
                if (&other != &w) c.AddTransition(name, other.name).If(other.pose);
            c.AddTransition(name, "throw").If("throwGrenade");
            c.AddTransition(name, name + " kick").If(w.kick);
            c.AddTransition(name, name + " reload").If(w.reload);
            c.AddTransition(name + " kick", name + " kick").If(w.kick);
            c.AddTransition(name + " kick", name + " reload").If(w.reload);
            c.AddTransition(name + " kick", name).ExitTime(1.0f);
            c.AddTransition(name + " reload", name).ExitTime(1.0f);
            c.AddTransition("throw", name).If(w.pose).ExitTime(1.0f);
        }
    });
}

// A ray weapon's muzzle flash: one quick flare of the sprite and its light.
const eng::AnimatorController& MuzzleFlashController() {
    return ControllerLibrary::Shared("Muzzle Flash", [](eng::AnimatorController& c) {
        c.AddTrigger("playFlair");
        c.AddBool("fadeInFlair");
        c.AddTrigger("instantEnd");
        eng::AnimationClip& idle = c.AddClip("idle", 1.0f, true);
        idle.AddCurve("", AnimatedProperty::ColorA, Hold(0.0f))
            .AddCurve("", AnimatedProperty::LightIntensity, Hold(0.0f));
        eng::AnimationClip& flash = c.AddClip("flash", 0.07f, false);
        flash.AddCurve("", AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.07f, 0.0f}})
            .AddCurve("", AnimatedProperty::Scale, {{0.0f, 0.8f}, {0.07f, 1.25f}})
            .AddCurve("", AnimatedProperty::LightIntensity, {{0.0f, 1.6f}, {0.07f, 0.0f}});
        c.AddState("idle", &idle);
        c.AddState("flash", &flash);
        c.AddAnyStateTransition("idle").If("instantEnd");
        c.AddTransition("idle", "flash").If("playFlair");
        c.AddTransition("flash", "flash").If("playFlair");
        c.AddTransition("flash", "idle").ExitTime(1.0f);
    });
}

// The flamethrower's glow: fades in while the flame burns and out when it stops; the end of the
// fade tells the flair, which switches the animation off if the weapon was put away.
const eng::AnimatorController& FlameGlowController() {
    return ControllerLibrary::Shared("Flame Glow", [](eng::AnimatorController& c) {
        c.AddTrigger("playFlair");
        c.AddBool("fadeInFlair");
        c.AddTrigger("instantEnd");
        eng::AnimationClip& idle = c.AddClip("idle", 1.0f, true);
        idle.AddCurve("", AnimatedProperty::ColorA, Hold(0.0f))
            .AddCurve("", AnimatedProperty::LightIntensity, Hold(0.0f));
        eng::AnimationClip& in = c.AddClip("fade in", 0.2f, false);
        in.AddCurve("", AnimatedProperty::ColorA, {{0.0f, 0.0f}, {0.2f, 0.9f}})
            .AddCurve("", AnimatedProperty::LightIntensity, {{0.0f, 0.0f}, {0.2f, 1.3f}});
        eng::AnimationClip& glow = c.AddClip("glow", 0.24f, true);
        glow.AddCurve("", AnimatedProperty::ColorA, {{0.0f, 0.9f}, {0.12f, 0.75f}, {0.24f, 0.9f}})
            .AddCurve("", AnimatedProperty::LightIntensity,
                      {{0.0f, 1.3f}, {0.12f, 1.05f}, {0.24f, 1.3f}});
        eng::AnimationClip& out = c.AddClip("fade out", 0.3f, false);
        out.AddCurve("", AnimatedProperty::ColorA, {{0.0f, 0.9f}, {0.3f, 0.0f}})
            .AddCurve("", AnimatedProperty::LightIntensity, {{0.0f, 1.3f}, {0.3f, 0.0f}})
            .AddEvent(0.3f, "DisableFlamethrowerAnims");
        c.AddState("idle", &idle);
        c.AddState("fade in", &in);
        c.AddState("glow", &glow);
        c.AddState("fade out", &out);
        c.AddAnyStateTransition("idle").If("instantEnd");
        c.AddTransition("idle", "fade in").If("fadeInFlair");
        c.AddTransition("fade in", "fade out").IfNot("fadeInFlair");
        c.AddTransition("fade in", "glow").ExitTime(1.0f);
        c.AddTransition("glow", "fade out").IfNot("fadeInFlair");
        c.AddTransition("fade out", "fade in").If("fadeInFlair");
        c.AddTransition("fade out", "idle").ExitTime(1.0f);
    });
}

// The pick-up popup: the picture springs up, rises and fades.
const eng::AnimatorController& PopupController() {
    return ControllerLibrary::Shared("Weapon Popup", [](eng::AnimatorController& c) {
        c.AddTrigger("triggerPopup");
        eng::AnimationClip& idle = c.AddClip("idle", 1.0f, true);
        idle.AddCurve("Picture", AnimatedProperty::Scale, Hold(0.0f));
        eng::AnimationClip& pop = c.AddClip("popup", 1.2f, false);
        pop.AddCurve("Picture", AnimatedProperty::Scale,
                     {{0.0f, 0.0f, Interpolation::Smooth},
                      {0.18f, 1.35f, Interpolation::Smooth},
                      {0.35f, 1.0f},
                      {1.2f, 1.0f}})
            .AddCurve("Picture", AnimatedProperty::PositionY,
                      {{0.0f, 0.0f, Interpolation::Smooth}, {1.2f, 0.9f}})
            .AddCurve("Picture", AnimatedProperty::ColorA,
                      {{0.0f, 1.0f}, {0.7f, 1.0f, Interpolation::Smooth}, {1.2f, 0.0f}});
        c.AddState("idle", &idle);
        c.AddState("popup", &pop);
        c.AddTransition("idle", "popup").If("triggerPopup");
        c.AddTransition("popup", "popup").If("triggerPopup");
        c.AddTransition("popup", "idle").ExitTime(1.0f);
    });
}

int Layer(const char* name) {
    return eng::PhysicsLayers::NameToLayer(name);
}

// The muzzle: flash sprite, light scaled by the flash setting, flair and, for ray weapons,
// sparks.
GunNozzleFlair& BuildMuzzle(eng::Scene& scene, eng::GameObject& weapon, const WeaponTuning& w,
                            bool flames) {
    eng::GameObject& muzzle = scene.CreateObject("Muzzle", &weapon);
    muzzle.transform().SetLocalPosition(w.muzzle);
    eng::SpriteRenderer& flash =
        AddSprite(muzzle, flames ? "fx.flame" : "fx.muzzle", 20, "Effects");
    flash.color = flames ? Color::Hex(0xf4a261, 0.0f) : Color::Hex(0xffe6a8, 0.0f);
    eng::Light2D& light = muzzle.AddComponent<eng::Light2D>();
    light.type = eng::Light2D::Type::Point;
    // Warm amber, a little over white at full setting so that a flash reads in the red room.
    light.color = flames ? Color(1.2f, 0.62f, 0.25f) : Color(1.15f, 0.9f, 0.55f);
    light.intensity = 0.0f;
    light.outerRadius = flames ? 3.5f : 2.2f;
    light.innerRadius = 0.2f;
    light.enabled = false;
    muzzle.AddComponent<FlashIntensityListener>();
    eng::Animator& anims = muzzle.AddComponent<eng::Animator>();
    anims.controller = flames ? &FlameGlowController() : &MuzzleFlashController();
    anims.SetEnabled(false);
    GunNozzleFlair& flair = muzzle.AddComponent<GunNozzleFlair>();
    flair.nozzleAnims = &anims;
    flair.nozzleLight = &light;
    flair.isFlamethrower = flames;
    if (flames) {
        muzzle.AddComponent<FlamethrowerAnimEvent>().flameThrowerParent = &flair;
    } else {
        eng::ParticleSystem& sparks = muzzle.AddComponent<eng::ParticleSystem>();
        sparks.main.playOnAwake = false;
        sparks.main.looping = false;
        sparks.main.duration = 0.05f;
        sparks.main.startLifetime = {0.08f, 0.16f};
        sparks.main.startSpeed = {3.0f, 6.0f};
        sparks.main.startSize = {0.04f, 0.08f};
        sparks.main.startColor = {Color::Hex(0xffe6a8), Color::Hex(0xf4a261)};
        sparks.main.maxParticles = 24;
        sparks.emission.rateOverTime = 0.0f;
        sparks.emission.bursts = {{0.0f, 5}};
        sparks.shape.type = eng::ParticleSystem::ShapeType::Cone;
        sparks.shape.angle = 18.0f;
        sparks.renderer.sprite = &eng::SpriteLibrary::Get("fx.spark");
        sparks.renderer.additive = true;
        sparks.renderer.sortingLayerID = eng::SortingLayers::NameToID("Effects");
        flair.nozzleVfxPs = &sparks;
    }
    return flair;
}

eng::ParticleSystem& BuildShells(eng::Scene& scene, eng::GameObject& weapon) {
    eng::GameObject& port = scene.CreateObject("Shells", &weapon);
    port.transform().SetLocalPosition({0.12f, 0.12f});
    eng::ParticleSystem& shells = port.AddComponent<eng::ParticleSystem>();
    shells.main.playOnAwake = false;
    shells.main.looping = false;
    shells.main.duration = 0.05f;
    shells.main.startLifetime = {0.5f, 0.7f};
    shells.main.startSpeed = {2.0f, 3.0f};
    shells.main.startSize = {0.05f, 0.06f};
    shells.main.startColor = {Color::Hex(0xf2c14e), Color::Hex(0xd9a63a)};
    shells.main.gravity = 14.0f;
    shells.main.maxParticles = 12;
    shells.emission.rateOverTime = 0.0f;
    shells.emission.bursts = {{0.0f, 1}};
    shells.shape.type = eng::ParticleSystem::ShapeType::Cone;
    shells.shape.rotation = 100.0f;  // up and back
    shells.shape.angle = 15.0f;
    shells.rotationOverLifetime.enabled = true;
    shells.rotationOverLifetime.angularVelocity = {-720.0f, 720.0f};
    shells.renderer.sprite = &eng::SpriteLibrary::Get("fx.shard");
    shells.renderer.sortingLayerID = eng::SortingLayers::NameToID("Effects");
    return shells;
}

eng::ParticleSystem& BuildFlames(eng::Scene& scene, eng::GameObject& weapon,
                                 const WeaponTuning& w) {
    eng::GameObject& nozzle = scene.CreateObject("Flames", &weapon);
    nozzle.transform().SetLocalPosition(w.muzzle);
    eng::ParticleSystem& flames = nozzle.AddComponent<eng::ParticleSystem>();
    flames.main.playOnAwake = false;
    flames.main.looping = true;
    flames.main.startLifetime = {kFlameLifetime * 0.85f, kFlameLifetime};
    flames.main.startSpeed = {kFlameSpeed * 0.85f, kFlameSpeed};
    flames.main.startSize = {0.25f, 0.4f};
    flames.main.startColor = {Color::Hex(0xffd27a), Color::Hex(0xf4a261)};
    flames.main.gravity = -1.5f;  // flames rise a little
    flames.main.maxParticles = 64;
    flames.emission.rateOverTime = kFlameRate;
    flames.shape.type = eng::ParticleSystem::ShapeType::Cone;
    flames.shape.angle = 9.0f;
    flames.shape.radius = 0.05f;
    flames.colorOverLifetime.enabled = true;
    flames.colorOverLifetime.SetKeys({{0.0f, Color::Hex(0xfff1c1)},
                                      {0.35f, Color::Hex(0xf4a261)},
                                      {0.75f, Color::Hex(0xe63946, 0.7f)},
                                      {1.0f, Color::Hex(0x3a2a2a, 0.0f)}});
    flames.sizeOverLifetime.enabled = true;
    flames.sizeOverLifetime.startFactor = 0.6f;
    flames.sizeOverLifetime.endFactor = 2.2f;
    flames.rotationOverLifetime.enabled = true;
    flames.rotationOverLifetime.angularVelocity = {-180.0f, 180.0f};
    flames.renderer.sprite = &eng::SpriteLibrary::Get("fx.flame");
    flames.renderer.additive = true;
    flames.renderer.sortingLayerID = eng::SortingLayers::NameToID("Effects");
    // Flames touch legs and bodies; a flame burns out after touching twice.
    flames.collision.enabled = true;
    flames.collision.collidesWith =
        eng::PhysicsLayers::Mask(Layer("EnemyLegs")) | eng::PhysicsLayers::Mask(Layer("EnemyBody"));
    flames.collision.lifetimeLoss = 0.5f;
    nozzle.AddComponent<ParticleCollisionEvents>();
    return flames;
}

Weapon& BuildWeapon(eng::Scene& scene, eng::GameObject& recoil, int number) {
    const WeaponTuning& w = kWeapons[static_cast<std::size_t>(number)];
    const bool flames = number == kFlamethrower;
    eng::GameObject& go = scene.CreateObject(w.name, &recoil);
    go.transform().SetLocalPosition({w.grip + kPalm.x, kPalm.y});
    eng::SpriteRenderer& sprite = AddSprite(go, w.sprite, 5);
    // Only the pistol is in hand when the scene wakes; weapon changes show the others.
    sprite.enabled = number == kPistol;

    GunfireAudio& audio = go.AddComponent<GunfireAudio>();
    audio.gunfireSource = &AddSource(go, w.shot);
    // Every bullet weapon drops spent casings; the flame has none.
    if (!flames) audio.emptyShellsSource = &AddSource(go, nullptr);

    // Shots fly from the grip along the barrel, so that every weapon shoots where the aim
    // points (the barrel sits a tenth of a unit above the grip).
    eng::GameObject& aim = scene.CreateObject("Aim Point", &go);
    aim.transform().SetLocalPosition({w.muzzle.x + 1.0f, 0.0f});

    BuildMuzzle(scene, go, w, flames);

    Weapon& weapon = go.AddComponent<Weapon>();
    weapon.stringForAnimBool = w.pose;
    weapon.stringForAnimKickback = w.kick;
    weapon.stringForAnimReload = w.reload;
    weapon.camShakeStrength = w.camShake;
    weapon.roundsPerClip = w.roundsPerClip;
    weapon.clipsPerUse = w.clipsPerUse;
    weapon.fireRate = w.fireRate;
    weapon.range = w.range;
    weapon.damage = w.damage;
    weapon.aimTransform = &aim.transform();
    if (flames) {
        weapon.flamesPs = &BuildFlames(scene, go, w);
    } else {
        weapon.roundsFiredPs = &BuildShells(scene, go);
        // The "Scoped Out" laser: a thin red line from the muzzle along the barrel.
        eng::GameObject& laser = scene.CreateObject("Laser Sight", &go);
        eng::LineRenderer& line = laser.AddComponent<eng::LineRenderer>();
        line.useWorldSpace = false;
        line.SetPositionCount(2);
        line.SetPosition(0, w.muzzle);
        line.SetPosition(1, {w.range, w.muzzle.y});
        line.startWidth = 0.025f;
        line.endWidth = 0.025f;
        line.startColor = Color::Hex(0xe63946, 0.9f);
        line.endColor = Color::Hex(0xe63946, 0.0f);
        line.additive = true;
        line.sortingLayerID = eng::SortingLayers::NameToID("Effects");
        line.enabled = false;
        weapon.laserSightLr = &line;
    }
    return weapon;
}

// The arm that holds the gun, and the other one; both turn with the aim and kick with it.
void BuildArm(eng::Scene& scene, eng::GameObject& recoil, const char* arm, const char* forearm,
              const char* hand, int order, Color skin, eng::GameObject** handOut) {
    const ArmPose pose = Reach(kWeapons[kPistol].grip);
    eng::GameObject& upper = AddPart(scene, recoil, arm, {0.0f, 0.0f}, "player.arm.upper", order);
    upper.transform().SetLocalRotation(pose.upper);
    eng::GameObject& lower =
        AddPart(scene, upper, forearm, {0.0f, -kUpperArm}, "player.arm.lower", order + 1);
    lower.transform().SetLocalRotation(pose.lower);
    eng::GameObject& palm =
        AddPart(scene, lower, hand, {0.0f, -kLowerArm}, "player.hand", order + 4);
    palm.GetComponent<eng::SpriteRenderer>()->color = skin;
    palm.AddComponent<SkinColourChangeListener>();
    *handOut = &palm;
}

eng::GameObject& BuildCharacter(SceneRefs& refs, std::array<Weapon*, 4>& weapons) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& root = scene.CreateObject("Player");
    root.transform().SetPosition(layout::kPlayerFeet);

    // Back leg, torso with head and arms, front leg: drawn back to front by their orders.
    eng::GameObject& legBack =
        AddPart(scene, root, "Leg Back", {art::rig::kHipBack.x, kHipHeight + art::rig::kHipBack.y},
                "player.leg", -6);
    AddPart(scene, legBack, "Shoe Back", {0.0f, -art::rig::kLegLength}, "player.shoe", -5);
    eng::GameObject& legFront =
        AddPart(scene, root, "Leg Front",
                {art::rig::kHipFront.x, kHipHeight + art::rig::kHipFront.y}, "player.leg", 1);
    AddPart(scene, legFront, "Shoe Front", {0.0f, -art::rig::kLegLength}, "player.shoe", 2);

    eng::GameObject& torso = AddPart(scene, root, "Torso", {0.0f, kHipHeight}, "player.torso", 0);
    // Skin and hair in the default colours until the player's own are applied.
    eng::GameObject& head = AddPart(scene, torso, "Head", art::rig::kNeck, "player.head", 3);
    head.GetComponent<eng::SpriteRenderer>()->color = refs.globalData->skinColourDefault;
    head.AddComponent<SkinColourChangeListener>();
    eng::GameObject& hair = AddPart(scene, head, "Hair", {0.0f, 0.0f}, "player.hair", 4);
    hair.GetComponent<eng::SpriteRenderer>()->color = refs.globalData->hairColorDefault;
    hair.AddComponent<HairColourChangeListener>();

    eng::GameObject& aim = scene.CreateObject("Aim", &torso);
    aim.transform().SetLocalPosition(art::rig::kShoulder);
    aim.transform().SetLocalRotation(kAimDefaultAngle);
    eng::GameObject& recoil = scene.CreateObject("Recoil", &aim);
    eng::GameObject* backHand = nullptr;
    eng::GameObject* frontHand = nullptr;
    const Color skin = refs.globalData->skinColourDefault;
    BuildArm(scene, recoil, "Arm Back", "Forearm Back", "Hand Back", -4, skin, &backHand);
    BuildArm(scene, recoil, "Arm Front", "Forearm Front", "Hand Front", 5, skin, &frontHand);
    eng::GameObject& held = AddPart(scene, *backHand, "Grenade", kPalm, "weapon.grenade", 1);
    held.SetActive(false);
    for (int i = 0; i < ChangeWeaponManager::kWeaponCount; ++i)
        weapons[static_cast<std::size_t>(i)] = &BuildWeapon(scene, recoil, i);

    // The thrown grenade and the blast's flash, placed by the throw animation (the flash sits
    // on the middle of the view, where the blast fills the room).
    eng::GameObject& thrown =
        AddPart(scene, root, kThrownGrenade, {0.6f, 2.6f}, "weapon.grenade", 8);
    thrown.SetActive(false);
    eng::GameObject& flash = scene.CreateObject(kBlastFlash, &root);
    flash.transform().SetLocalPosition(layout::kGameplayCamera - layout::kPlayerFeet);
    flash.transform().SetLocalScale(0.0f);
    AddSprite(flash, "fx.glow", 50, "Foreground").color = Color::Hex(0xf4a261, 0.0f);

    // Layers of the character's controller, then the behaviours that hear their events. The
    // character holds still in the menus: its animation runs from the start of a game.
    for (const eng::AnimatorController* layer :
         {&AimController(), &ActionsController(), &HurtController()}) {
        eng::Animator& animator = root.AddComponent<eng::Animator>();
        animator.controller = layer;
        animator.SetEnabled(false);
    }
    root.AddComponent<PlayerAnimsManager>();

    AddSource(root, nullptr);  // the object's first source: the reload sounds play on it
    WeaponReloadAudio& reloads = root.AddComponent<WeaponReloadAudio>();
    reloads.pistolDiscardClip = &eng::AudioLibrary::Get("sfx.pistol.discard");
    reloads.pistolInsertClip = &eng::AudioLibrary::Get("sfx.pistol.insert");
    reloads.rifleDetachClip = &eng::AudioLibrary::Get("sfx.rifle.detach");
    reloads.rifleInsertClip = &eng::AudioLibrary::Get("sfx.rifle.insert");
    reloads.shotgunLoadClip = &eng::AudioLibrary::Get("sfx.shotgun.load");
    GrenadeAudio& grenade = root.AddComponent<GrenadeAudio>();
    grenade.grenadeSource = &AddSource(root, nullptr);
    grenade.grenadeBeep = &eng::AudioLibrary::Get("sfx.grenade.beep");
    grenade.grenadeCharge = &eng::AudioLibrary::Get("sfx.grenade.charge");
    grenade.grenadeExplode = &eng::AudioLibrary::Get("sfx.grenade.explode");

    eng::GameObject& voice = scene.CreateObject("Voice", &root);
    PlayerAudioController& audio = root.AddComponent<PlayerAudioController>();
    audio.playerSource = &AddSource(voice, nullptr);
    audio.playerHitClip = &eng::AudioLibrary::Get("sfx.player.hurt");
    audio.playerDeadClip = &eng::AudioLibrary::Get("sfx.player.death");
    refs.playerAudio = &audio;

    // Death: a burst of blood and a puff of smoke from the chest.
    eng::GameObject& burst = scene.CreateObject("Death Burst", &torso);
    burst.transform().SetLocalPosition({0.0f, 0.45f});
    PlayerDeathVisuals& death = root.AddComponent<PlayerDeathVisuals>();
    const char* deathSprites[2] = {"fx.droplet", "fx.smoke"};
    for (int i = 0; i < 2; ++i) {
        eng::ParticleSystem& vfx = burst.AddComponent<eng::ParticleSystem>();
        vfx.main.playOnAwake = false;
        vfx.main.looping = false;
        vfx.main.duration = 0.2f;
        vfx.main.startLifetime = i == 0 ? eng::ParticleSystem::MinMax{0.5f, 0.9f}
                                        : eng::ParticleSystem::MinMax{0.9f, 1.4f};
        vfx.main.startSpeed = i == 0 ? eng::ParticleSystem::MinMax{2.5f, 5.0f}
                                     : eng::ParticleSystem::MinMax{0.5f, 1.2f};
        vfx.main.startSize = i == 0 ? eng::ParticleSystem::MinMax{0.08f, 0.16f}
                                    : eng::ParticleSystem::MinMax{0.4f, 0.7f};
        vfx.main.startColor =
            i == 0 ? eng::ParticleSystem::ColorRange{Color::Hex(0xb3262f), Color::Hex(0x7a141b)}
                   : eng::ParticleSystem::ColorRange{Color::Hex(0x3d4b63, 0.8f),
                                                     Color::Hex(0x2a3547, 0.6f)};
        vfx.main.gravity = i == 0 ? 9.0f : -0.6f;
        vfx.main.maxParticles = 32;
        vfx.emission.rateOverTime = 0.0f;
        vfx.emission.bursts = {{0.0f, i == 0 ? 24 : 10}};
        vfx.shape.type = eng::ParticleSystem::ShapeType::Point;
        vfx.sizeOverLifetime.enabled = true;
        vfx.sizeOverLifetime.startFactor = i == 0 ? 1.0f : 0.6f;
        vfx.sizeOverLifetime.endFactor = i == 0 ? 0.3f : 1.6f;
        vfx.renderer.sprite = &eng::SpriteLibrary::Get(deathSprites[i]);
        vfx.renderer.sortingLayerID = eng::SortingLayers::NameToID("Effects");
        death.playerDeadVfx.push_back(&vfx);
    }
    return root;
}

// Rays end at the right edge of the view on this strip of shootable scenery.
void BuildBulletCatcher(SceneRefs& refs) {
    eng::GameObject& catcher = refs.scene->CreateObject("Bullet Catcher");
    catcher.SetLayer(Layer("ShootableEnviro"));
    catcher.transform().SetPosition({layout::kSpawnX, 0.0f});
    catcher.AddComponent<eng::BoxCollider2D>().size = {0.2f, 40.0f};
    catcher.AddComponent<BulletDistancePositioner>();
}

WeaponPopupHandler& BuildPopup(eng::Scene& scene) {
    eng::GameObject& popup = scene.CreateObject("Weapon Popup");
    eng::GameObject& picture = scene.CreateObject("Picture", &popup);
    picture.transform().SetLocalScale(0.0f);
    AddSprite(picture, "weapon.pistol", 100, "Effects");
    popup.AddComponent<eng::Animator>().controller = &PopupController();
    WeaponPopupHandler& handler = popup.AddComponent<WeaponPopupHandler>();
    for (int i = 0; i < ChangeWeaponManager::kWeaponCount; ++i)
        handler.weaponSprites[static_cast<std::size_t>(i)] =
            &eng::SpriteLibrary::Get(kWeapons[static_cast<std::size_t>(i)].sprite);
    handler.weaponSprites[ChangeWeaponManager::kGrenadePopup] =
        &eng::SpriteLibrary::Get("weapon.grenade");
    return handler;
}

}  // namespace

void BuildPlayer(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    // The HUD and the controls wake first, so that they hear the weapons' first reports.
    BuildControls(refs);

    refs.mainCamCm->gameObject().AddComponent<CameraShaker>();

    std::array<Weapon*, ChangeWeaponManager::kWeaponCount> weapons{};
    refs.mainCharacter = &BuildCharacter(refs, weapons);
    BuildBulletCatcher(refs);

    eng::GameObject& manager = scene.CreateObject("Change Weapon Manager");
    AddSource(manager, "sfx.weapon.pickup");
    ChangeWeaponManager& changer = manager.AddComponent<ChangeWeaponManager>();
    changer.weapons = weapons;
    changer._weaponPopupHandler = &BuildPopup(scene);
    changer.weaponDropChance = kWeaponDropChance;
    changer.grenadeDropChance = kGrenadeDropChance;
}

}  // namespace content
