/*
 * Assembles one weapon as a small tree of objects under the recoil object, with its numbers and
 * names read from the weapon's row in the tuning table. The root sits at the grip, and the aim
 * point, muzzle, casings or flames, and laser hang from it, so their offsets are all measured from
 * the grip. One flag, whether the weapon is the flamethrower, picks between the flame parts and
 * the ray weapon parts throughout. The effects are created dark or idle, and the finished Weapon
 * component holds pointers to the parts it works with.
 */
#include "content/player/WeaponBuilder.h"

#include "content/SceneKit.h"
#include "content/player/PlayerControllers.h"
#include "content/player/PlayerParts.h"
#include "content/player/PlayerRig.h"
#include "content/player/WeaponTuning.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/FlamethrowerAnimEvent.h"
#include "player/FlashIntensityListener.h"
#include "player/GunNozzleFlair.h"
#include "player/GunfireAudio.h"
#include "player/ParticleCollisionEvents.h"
#include "player/Weapon.h"

namespace content::player {

namespace {

using eng::Color;

// The muzzle: flash sprite, light scaled by the flash setting, flair and, for ray weapons,
// sparks.
GunNozzleFlair& BuildMuzzle(eng::Scene& scene, eng::GameObject& weapon, const WeaponTuning& w,
                            bool flames) {
    eng::GameObject& muzzle = scene.CreateObject("Muzzle", &weapon);
    muzzle.transform().SetLocalPosition(w.muzzle);
    eng::SpriteRenderer& flash =
        AddSprite(muzzle, flames ? "fx.flame" : "fx.muzzle", 20, "Effects");
    // Both tints start at alpha 0, and the light below starts disabled at zero intensity, so a
    // newly built muzzle shows nothing.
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
    // The animator starts switched off as well; the flair gets pointers to it and to the light.
    anims.SetEnabled(false);
    GunNozzleFlair& flair = muzzle.AddComponent<GunNozzleFlair>();
    flair.nozzleAnims = &anims;
    flair.nozzleLight = &light;
    flair.isFlamethrower = flames;
    if (flames) {
        // The event component sits on the same object as the animator and reaches the flair
        // through this pointer.
        muzzle.AddComponent<FlamethrowerAnimEvent>().flameThrowerParent = &flair;
    } else {
        eng::ParticleSystem& sparks = kit::AddBurst(muzzle, "fx.spark", 5, 0.05f, 24);
        sparks.main.startLifetime = {0.08f, 0.16f};
        sparks.main.startSpeed = {3.0f, 6.0f};
        sparks.main.startSize = {0.04f, 0.08f};
        sparks.main.startColor = {Color::Hex(0xffe6a8), Color::Hex(0xf4a261)};
        sparks.shape.type = eng::ParticleSystem::ShapeType::Cone;
        sparks.shape.angle = 18.0f;
        sparks.renderer.additive = true;
        // Only ray weapons fill this in; on the flamethrower the field keeps its default, its
        // particles being built separately and handed to the Weapon.
        flair.nozzleVfxPs = &sparks;
    }
    return flair;
}

// Builds the spent casings thrown from a port at a fixed offset from the grip, the same for each
// weapon that has them.
eng::ParticleSystem& BuildShells(eng::Scene& scene, eng::GameObject& weapon) {
    eng::GameObject& port = scene.CreateObject("Shells", &weapon);
    port.transform().SetLocalPosition({0.12f, 0.12f});
    eng::ParticleSystem& shells = kit::AddBurst(port, "fx.shard", 1, 0.05f, 12);
    shells.main.startLifetime = {0.5f, 0.7f};
    shells.main.startSpeed = {2.0f, 3.0f};
    shells.main.startSize = {0.05f, 0.06f};
    shells.main.startColor = {Color::Hex(0xf2c14e), Color::Hex(0xd9a63a)};
    // Positive gravity pulls the casings down, the opposite sign to the rising flames.
    shells.main.gravity = 14.0f;
    shells.shape.type = eng::ParticleSystem::ShapeType::Cone;
    shells.shape.rotation = 100.0f;  // up and back
    shells.shape.angle = 15.0f;
    shells.rotationOverLifetime.enabled = true;
    // The range spans both signs, so casings tumble either way.
    shells.rotationOverLifetime.angularVelocity = {-720.0f, 720.0f};
    return shells;
}

// Builds the flamethrower's spray as a looping system at the muzzle. Its particles also do the
// touching: they collide with the enemy layers, so changes to speed, lifetime or rate alter the
// weapon's reach and hits as well as its look.
eng::ParticleSystem& BuildFlames(eng::Scene& scene, eng::GameObject& weapon,
                                 const WeaponTuning& w) {
    eng::GameObject& nozzle = scene.CreateObject("Flames", &weapon);
    nozzle.transform().SetLocalPosition(w.muzzle);
    eng::ParticleSystem& flames = nozzle.AddComponent<eng::ParticleSystem>();
    // The loop does not start by itself; it waits to be played, through the pointer the Weapon
    // receives.
    flames.main.playOnAwake = false;
    flames.main.looping = true;
    // Speed and lifetime both vary down to 85 percent, which gives the spray a ragged end: the
    // slowest, shortest flame covers about 5.95 x 0.47 = 2.8 units and the longest 7 x 0.55 =
    // 3.85, before gravity.
    flames.main.startLifetime = {kFlameLifetime * 0.85f, kFlameLifetime};
    flames.main.startSpeed = {kFlameSpeed * 0.85f, kFlameSpeed};
    flames.main.startSize = {0.25f, 0.4f};
    flames.main.startColor = {Color::Hex(0xffd27a), Color::Hex(0xf4a261)};
    flames.main.gravity = -1.5f;  // flames rise a little
    // Leaves headroom: 60 flames a second living at most 0.55 seconds keep about 33 alive. Raising
    // the rate or lifetime much further would reach this cap and thin the spray.
    flames.main.maxParticles = 64;
    flames.emission.rateOverTime = kFlameRate;
    flames.shape.type = eng::ParticleSystem::ShapeType::Cone;
    flames.shape.angle = 9.0f;
    flames.shape.radius = 0.05f;
    flames.colorOverLifetime.enabled = true;
    // Key times are fractions of each flame's life, going from pale yellow through orange and red
    // to transparent dark smoke, so flames fade out instead of vanishing.
    flames.colorOverLifetime.SetKeys({{0.0f, Color::Hex(0xfff1c1)},
                                      {0.35f, Color::Hex(0xf4a261)},
                                      {0.75f, Color::Hex(0xe63946, 0.7f)},
                                      {1.0f, Color::Hex(0x3a2a2a, 0.0f)}});
    flames.sizeOverLifetime.enabled = true;
    // Flames swell as they travel: one that starts with size 0.4 goes from 0.24 to 0.88.
    flames.sizeOverLifetime.startFactor = 0.6f;
    flames.sizeOverLifetime.endFactor = 2.2f;
    flames.rotationOverLifetime.enabled = true;
    flames.rotationOverLifetime.angularVelocity = {-180.0f, 180.0f};
    flames.renderer.sprite = &eng::SpriteLibrary::Get("fx.flame");
    flames.renderer.additive = true;
    flames.renderer.sortingLayerID = eng::SortingLayers::NameToID("Effects");
    // Flames touch legs and bodies; a flame burns out after touching twice.
    flames.collision.enabled = true;
    // The two layer bits are combined into one mask, leaving other layers untouched by the flames.
    flames.collision.collidesWith =
        eng::PhysicsLayers::Mask(eng::PhysicsLayers::NameToLayer("EnemyLegs")) |
        eng::PhysicsLayers::Mask(eng::PhysicsLayers::NameToLayer("EnemyBody"));
    flames.collision.lifetimeLoss = 0.5f;
    nozzle.AddComponent<ParticleCollisionEvents>();
    return flames;
}

}  // namespace

// The number must be 0 to 3, since it indexes the tuning table directly. It also decides which
// weapon starts visible and which effects are built.
Weapon& BuildWeapon(eng::Scene& scene, eng::GameObject& recoil, int number) {
    const WeaponTuning& w = kWeapons[static_cast<std::size_t>(number)];
    const bool flames = number == kFlamethrower;
    eng::GameObject& go = scene.CreateObject(w.name, &recoil);
    // Puts the weapon's origin, its grip, in the palm: the table's distance along the aim plus the
    // palm's own offset. The pistol is held furthest out at 0.74, the shotgun closest at 0.28.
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
    // These three names must match parameters of the character's animator controller, as the
    // Weapon passes them on as text.
    weapon.stringForAnimBool = w.pose;
    weapon.stringForAnimKickback = w.kick;
    weapon.stringForAnimReload = w.reload;
    weapon.camShakeStrength = w.camShake;
    weapon.roundsPerClip = w.roundsPerClip;
    // The table gives -1 for the pistol's endless clips and 0 for the flamethrower, which has no
    // spare tank.
    weapon.clipsPerUse = w.clipsPerUse;
    weapon.fireRate = w.fireRate;
    weapon.range = w.range;
    weapon.damage = w.damage;
    weapon.aimTransform = &aim.transform();
    if (flames) {
        // Each weapon gets either flames or casings with a laser, never both, so the pointers of
        // the other branch keep their defaults.
        weapon.flamesPs = &BuildFlames(scene, go, w);
    } else {
        weapon.roundsFiredPs = &BuildShells(scene, go);
        // The "Scoped Out" laser: a thin red line from the muzzle along the barrel.
        eng::GameObject& laser = scene.CreateObject("Laser Sight", &go);
        eng::LineRenderer& line = laser.AddComponent<eng::LineRenderer>();
        // Points are in the laser object's own space, so the line follows the weapon as it turns
        // with the aim and recoil.
        line.useWorldSpace = false;
        line.SetPositionCount(2);
        line.SetPosition(0, w.muzzle);
        // The end is measured from the grip, not the muzzle, so the line is shorter than the range
        // by the muzzle's offset. Both ends share one height, which keeps it parallel to the
        // barrel.
        line.SetPosition(1, {w.range, w.muzzle.y});
        line.startWidth = 0.025f;
        line.endWidth = 0.025f;
        line.startColor = Color::Hex(0xe63946, 0.9f);
        line.endColor = Color::Hex(0xe63946, 0.0f);
        line.additive = true;
        line.sortingLayerID = eng::SortingLayers::NameToID("Effects");
        // Hidden until something enables it through the pointer stored below.
        line.enabled = false;
        weapon.laserSightLr = &line;
    }
    return weapon;
}

}  // namespace content::player
