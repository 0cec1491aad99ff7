/*
 * Assembles the player as a tree of scene objects, then attaches the animators, sounds and death
 * effects that work on it. The tree runs from the feet up through the torso to an aim pivot, a
 * recoil pivot, and the arms and weapons below them, so a turn of one pivot carries all it holds.
 * The animation clips reach these parts by name and path, so names and nesting must agree with the
 * paths used there. Besides the returned root, the build hands out the weapons through the array
 * and the player's audio through the scene references.
 */
#include "content/player/CharacterBuilder.h"

#include "content/SceneKit.h"
#include "content/SceneRefs.h"
#include "content/WorldLayout.h"
#include "content/player/PlayerControllers.h"
#include "content/player/PlayerParts.h"
#include "content/player/PlayerRig.h"
#include "content/player/WeaponBuilder.h"
#include "content/player/WeaponTuning.h"
#include "core/GlobalData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/GrenadeAudio.h"
#include "player/PlayerAnimsManager.h"
#include "player/PlayerAudioController.h"
#include "player/PlayerDeathVisuals.h"
#include "player/WeaponReloadAudio.h"
#include "ui/HairColourChangeListener.h"
#include "ui/SkinColourChangeListener.h"

namespace content::player {

namespace {

using eng::Color;

// The arm that holds the gun, and the other one; both turn with the aim and kick with it.
void BuildArm(eng::Scene& scene, eng::GameObject& recoil, const char* arm, const char* forearm,
              const char* hand, int order, Color skin, eng::GameObject** handOut) {
    // Both arms start in the pistol's pose, which shows while the animators are still switched
    // off. Once they run, the pose curves of the current weapon take over these rotations.
    const ArmPose pose = Reach(kWeapons[kPistol].grip);
    eng::GameObject& upper = AddPart(scene, recoil, arm, {0.0f, 0.0f}, "player.arm.upper", order);
    upper.transform().SetLocalRotation(pose.upper);
    // The forearm hangs from the end of the upper arm and the hand from the end of the forearm, so
    // each rotation is relative to the part above it and the chain stays joined when the shoulder
    // turns.
    eng::GameObject& lower =
        AddPart(scene, upper, forearm, {0.0f, -kUpperArm}, "player.arm.lower", order + 1);
    lower.transform().SetLocalRotation(pose.lower);
    eng::GameObject& palm =
        AddPart(scene, lower, hand, {0.0f, -kLowerArm}, "player.hand", order + 4);
    // The listener handles later colour changes; this sets the colour to start with.
    palm.GetComponent<eng::SpriteRenderer>()->color = skin;
    palm.AddComponent<SkinColourChangeListener>();
    *handOut = &palm;
}

}  // namespace

// The scene and the global data in refs must be set before the call, since both are used without a
// check. Each slot of the weapons array is overwritten, and refs.playerAudio is set on the way.
eng::GameObject& BuildCharacter(SceneRefs& refs,
                                std::array<Weapon*, ChangeWeaponManager::kWeaponCount>& weapons) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& root = scene.CreateObject("Player");
    // The root stands at the feet, so the offsets of its direct children count from the floor: the
    // legs and the torso start at hip height.
    root.transform().SetPosition(layout::kPlayerFeet);

    // Back leg, torso with head and arms, front leg: drawn back to front by their orders.
    eng::GameObject& legBack =
        AddPart(scene, root, "Leg Back", {art::rig::kHipBack.x, kHipHeight + art::rig::kHipBack.y},
                "player.leg", -6);
    // The shoe is a child of its leg, which makes its path Leg Back/Shoe Back, the one the
    // blinking clip uses.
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

    // Aim and recoil are two nested pivots because two animators drive them: the aim layer turns
    // the outer one while the actions layer kicks the inner one. On a single object each would
    // overwrite the other's rotation.
    eng::GameObject& aim = scene.CreateObject("Aim", &torso);
    aim.transform().SetLocalPosition(art::rig::kShoulder);
    // This is the same angle the aim clip gives at its default value, so the gun does not jump
    // when the animator starts.
    aim.transform().SetLocalRotation(kAimDefaultAngle);
    eng::GameObject& recoil = scene.CreateObject("Recoil", &aim);
    eng::GameObject* backHand = nullptr;
    eng::GameObject* frontHand = nullptr;
    const Color skin = refs.globalData->skinColourDefault;
    // Negative orders put this arm behind the torso, which has 0. The front arm starts at 5, so
    // its forearm gets 6 and its hand 9, above the head and hair at 3 and 4.
    BuildArm(scene, recoil, "Arm Back", "Forearm Back", "Hand Back", -4, skin, &backHand);
    BuildArm(scene, recoil, "Arm Front", "Forearm Front", "Hand Front", 5, skin, &frontHand);
    eng::GameObject& held = AddPart(scene, *backHand, "Grenade", kPalm, "weapon.grenade", 1);
    // The throw clip switches this grenade on at 0.1 s and off at 0.58 s, when the thrown one
    // takes its place.
    held.SetActive(false);
    // Weapons hang under the recoil pivot beside the arms, so gun and hands aim and kick together.
    // The array index is the weapon's index.
    for (int i = 0; i < ChangeWeaponManager::kWeaponCount; ++i)
        weapons[static_cast<std::size_t>(i)] = &BuildWeapon(scene, recoil, i);

    // The thrown grenade and the blast's flash, placed by the throw animation (the flash sits
    // on the middle of the view, where the blast fills the room).
    eng::GameObject& thrown =
        AddPart(scene, root, kThrownGrenade, {0.6f, 2.6f}, "weapon.grenade", 8);
    thrown.SetActive(false);
    eng::GameObject& flash = scene.CreateObject(kBlastFlash, &root);
    // The root stands at kPlayerFeet, so taking that away turns the camera's world position into a
    // local one.
    flash.transform().SetLocalPosition(layout::kGameplayCamera - layout::kPlayerFeet);
    // Zero scale here and zero alpha below keep the flash unseen until the throw clip grows it.
    flash.transform().SetLocalScale(0.0f);
    AddSprite(flash, "fx.glow", 50, "Foreground").color = Color::Hex(0xf4a261, 0.0f);

    // Layers of the character's controller, then the behaviours that hear their events. The
    // character holds still in the menus: its animation runs from the start of a game.
    for (const eng::AnimatorController* layer :
         {&AimController(), &ActionsController(), &HurtController()}) {
        // Each layer gets an animator of its own, so aiming, shooting and flinching can play at
        // once. A parameter that two layers declare, such as playerDied, exists separately in
        // each.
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
    // The grenade gets a source of its own, so its sounds and the reload sounds do not share one.
    grenade.grenadeSource = &AddSource(root, nullptr);
    grenade.grenadeBeep = &eng::AudioLibrary::Get("sfx.grenade.beep");
    grenade.grenadeCharge = &eng::AudioLibrary::Get("sfx.grenade.charge");
    grenade.grenadeExplode = &eng::AudioLibrary::Get("sfx.grenade.explode");

    eng::GameObject& voice = scene.CreateObject("Voice", &root);
    PlayerAudioController& audio = root.AddComponent<PlayerAudioController>();
    // The voice's source sits on a child object, apart from the root's two sources.
    audio.playerSource = &AddSource(voice, nullptr);
    audio.playerHitClip = &eng::AudioLibrary::Get("sfx.player.hurt");
    audio.playerDeadClip = &eng::AudioLibrary::Get("sfx.player.death");
    refs.playerAudio = &audio;

    // Death: a burst of blood and a puff of smoke from the chest.
    eng::GameObject& burst = scene.CreateObject("Death Burst", &torso);
    // As a child of the torso, the burst starts at the chest even when the body has been moved or
    // tilted.
    burst.transform().SetLocalPosition({0.0f, 0.45f});
    PlayerDeathVisuals& death = root.AddComponent<PlayerDeathVisuals>();
    const char* deathSprites[2] = {"fx.droplet", "fx.smoke"};
    // The first pass sets up the blood and the second the smoke; each ternary below picks blood
    // for 0 and smoke for 1.
    for (int i = 0; i < 2; ++i) {
        eng::ParticleSystem& vfx =
            kit::AddBurst(burst, deathSprites[i], i == 0 ? 24 : 10, 0.2f, 32);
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
        // The opposite signs part the two effects: droplets fall while smoke drifts up.
        vfx.main.gravity = i == 0 ? 9.0f : -0.6f;
        vfx.shape.type = eng::ParticleSystem::ShapeType::Point;
        vfx.sizeOverLifetime.enabled = true;
        // Droplets shrink to 0.3 of their starting size, while smoke spreads from 0.6 to 1.6 of
        // its own: a puff of size 0.5 goes from 0.3 to 0.8.
        vfx.sizeOverLifetime.startFactor = i == 0 ? 1.0f : 0.6f;
        vfx.sizeOverLifetime.endFactor = i == 0 ? 0.3f : 1.6f;
        death.playerDeadVfx.push_back(&vfx);
    }
    return root;
}

}  // namespace content::player
