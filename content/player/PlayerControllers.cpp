/*
 * Defines, as data, the state machines that animate the player, the muzzle effects and the pick-up
 * popup. Each function declares parameters, builds clips from curves and timed events, then links
 * states by transitions. The character has three layers that run side by side, for aiming, for
 * actions and for being hurt, and each drives different properties of the same object tree. Clips
 * reach the objects by path and the game code by event and parameter names, so a renamed string
 * must change at both ends.
 */
#include "content/player/PlayerControllers.h"

#include <array>
#include <string>
#include <vector>

#include "content/ControllerLibrary.h"
#include "content/player/PlayerRig.h"
#include "content/player/WeaponTuning.h"
#include "platform/anim/Animator.h"

namespace content::player {

namespace {

using eng::AnimatedProperty;
using eng::Interpolation;
using eng::Keyframe;

// Lengths of the character's clips at speed 1.
constexpr float kKickTime = 0.1f;
// Reload lengths hold for a reloadSpeed of 1; at 2 the pistol's 0.9 s would pass in 0.45 s.
constexpr float kPistolReloadTime = 0.9f;
constexpr float kRifleReloadTime = 1.3f;
constexpr float kShotgunReloadTime = 1.2f;
constexpr float kFlameReloadTime = 1.2f;
// The blast's moment within the throw clip. It must stay between the key at 0.75 s, the top of the
// grenade's arc, and the one at 1.15 s, where the flash is widest, or the keys fall out of order.
constexpr float kThrowBlast = 0.9f;
// Must stay above 1.5 s, the time at which the blast's flash has faded out.
constexpr float kThrowTime = 1.6f;
constexpr float kHitTime = 0.3f;
// How long the player cannot be hurt again after a hit.
constexpr float kInvincibleTime = 1.5f;
constexpr float kDeathTime = 0.7f;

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

// One key at time 0 gives a curve that keeps the same value for the whole clip.
std::vector<Keyframe> Hold(float value) {
    return {{0.0f, value}};
}

// Constant arm angles of a weapon's pose, as curves on one clip.
void AddPoseCurves(eng::AnimationClip& clip, const WeaponTuning& w) {
    // The front hand goes to the grip and the back hand to the support point, which is given
    // relative to the grip. Reach turns each distance into angles for the upper arm and forearm.
    const ArmPose front = Reach(w.grip);
    const ArmPose back = Reach(w.grip + w.support.x);
    clip.AddCurve(kArmFront, AnimatedProperty::Rotation, Hold(front.upper))
        .AddCurve(kForearmFront, AnimatedProperty::Rotation, Hold(front.lower))
        .AddCurve(kArmBack, AnimatedProperty::Rotation, Hold(back.upper))
        .AddCurve(kForearmBack, AnimatedProperty::Rotation, Hold(back.lower));
}

// What GunNozzleFlair sets on either muzzle controller, and the dark idle clip both start in.
eng::AnimationClip& AddMuzzleParameters(eng::AnimatorController& c) {
    // Both muzzle controllers declare all three parameters, though the flash does not use
    // fadeInFlair and the glow does not use playFlair. The same code can thus drive either one.
    c.AddTrigger("playFlair");
    c.AddBool("fadeInFlair");
    c.AddTrigger("instantEnd");
    eng::AnimationClip& idle = c.AddClip("idle", 1.0f, true);
    idle.AddCurve("", AnimatedProperty::ColorA, Hold(0.0f))
        .AddCurve("", AnimatedProperty::LightIntensity, Hold(0.0f));
    // The clip is not yet a state; each caller adds it as its first.
    return idle;
}

}  // namespace

// The aim layer: one pose that the aim value scrubs through, from low to high.
const eng::AnimatorController& AimController() {
    return ControllerLibrary::Shared("Player Aim", [](eng::AnimatorController& c) {
        c.AddFloat("aimValue", kAimDefault);
        // The clip is 1 s long, so an aimValue from 0 to 1 is also the time in seconds at which it
        // is read: 0 gives the lowest aim, 1 the highest, and kAimDefault the resting angle.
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
        // The first and last keys are equal, so the loop closes without a jump.
        breathe.AddCurve(kTorso, AnimatedProperty::PositionY,
                         {{0.0f, kHipHeight, Interpolation::Smooth},
                          {1.2f, kHipHeight + 0.015f, Interpolation::Smooth},
                          {2.4f, kHipHeight}});
        eng::AnimationClip& hit = c.AddClip("hit", kHitTime, false);
        // The event comes early in the flinch, well before the state ends at 0.3 s. The invincible
        // state is left as soon as tempInvincible is false, so that flag has to be true by then or
        // the blinking is cut off at once.
        hit.AddCurve(kTorso, AnimatedProperty::Rotation,
                     {{0.0f, 0.0f}, {0.08f, 9.0f, Interpolation::Smooth}, {kHitTime, 0.0f}})
            .AddEvent(0.02f, "StartTempInvincibility");
        eng::AnimationClip& blink = c.AddClip("invincible", kInvincibleTime, false);
        std::vector<Keyframe> flicker;
        // Keys at 0.0, 0.1 and so on up to 1.4 switch the parts off and on in turn, beginning with
        // off. The one at 1.4 is off again, so the extra key at the end is needed to leave the
        // parts visible.
        for (int i = 0; i * 0.1f < kInvincibleTime; ++i)
            flicker.push_back({i * 0.1f, i % 2 == 0 ? 0.0f : 1.0f});
        flicker.push_back({kInvincibleTime, 1.0f});
        for (const char* part : kBlinkParts)
            blink.AddCurve(part, AnimatedProperty::RendererEnabled, flicker);
        // Placed on the clip's last moment, so the protection lasts as long as the blinking that
        // shows it.
        blink.AddEvent(kInvincibleTime, "RemoveInvincibility");

        c.AddState("breathe", &breathe);
        c.AddState("hit", &hit);
        c.AddState("invincible", &blink);
        // Dead, the character neither breathes nor blinks: every part shows as it fell.
        c.AddState("dead", nullptr);
        // No transition leads out of this state, so the layer stays there once the player has
        // died.
        c.AddAnyStateTransition("dead").If("playerDied");
        // A flinch can start from breathing alone; a hit trigger does not restart the flinch or
        // break into the blinking.
        c.AddTransition("breathe", "hit").If("playerHit");
        c.AddTransition("hit", "invincible").ExitTime(1.0f);
        // This waits for the flag and not for the clip's end. The clip does not loop, so if the
        // flag outlasts it the parts stay visible.
        c.AddTransition("invincible", "breathe").IfNot("tempInvincible");
    });
}

// The actions layer: a pose per weapon, its recoil and its reload, the throw and death.
const eng::AnimatorController& ActionsController() {
    return ControllerLibrary::Shared("Player Actions", [](eng::AnimatorController& c) {
        for (const WeaponTuning& w : kWeapons) {
            // The pistol's flag alone starts true, in step with the default state chosen below.
            // Comparing addresses works because w refers to the table's own entry.
            c.AddBool(w.pose, &w == &kWeapons[kPistol]);
            c.AddTrigger(w.kick);
            c.AddTrigger(w.reload);
        }
        c.AddFloat("reloadSpeed", 1.0f);
        c.AddTrigger("throwGrenade");
        c.AddBool("playerDied");

        // The order must follow the weapon indices, as the loop below reads entry i for weapon i.
        // A further weapon needs a further time here.
        const std::array<float, 4> reloadTimes{kPistolReloadTime, kRifleReloadTime,
                                               kShotgunReloadTime, kFlameReloadTime};
        for (int i = 0; i < ChangeWeaponManager::kWeaponCount; ++i) {
            const WeaponTuning& w = kWeapons[static_cast<std::size_t>(i)];
            // The weapon's name is also its pose state's name, and the kick and reload states add
            // a suffix to it. The transitions further down build the same strings again, so both
            // places must agree.
            const std::string name = w.name;
            eng::AnimationClip& pose = c.AddClip(name + " pose", 1.0f, true);
            AddPoseCurves(pose, w);
            // Holding the recoil pivot at zero brings the gun back to rest whenever the pose is
            // entered after another state.
            pose.AddCurve(kRecoil, AnimatedProperty::PositionX, Hold(0.0f))
                .AddCurve(kRecoil, AnimatedProperty::Rotation, Hold(0.0f));

            eng::AnimationClip& kick = c.AddClip(name + " kick", kKickTime, false);
            AddPoseCurves(kick, w);
            // The kick grows with the weapon's camera shake: a value of 2 pushes the gun back by
            // 0.08 and tilts it by 5 degrees, and both return to zero within 0.1 s.
            const float kickBack = -0.04f * static_cast<float>(w.camShake);
            kick.AddCurve(kRecoil, AnimatedProperty::PositionX,
                          {{0.0f, kickBack}, {kKickTime, 0.0f, Interpolation::Smooth}})
                .AddCurve(kRecoil, AnimatedProperty::Rotation,
                          {{0.0f, 2.5f * static_cast<float>(w.camShake)}, {kKickTime, 0.0f}});

            const float t = reloadTimes[static_cast<std::size_t>(i)];
            eng::AnimationClip& reload = c.AddClip(name + " reload", t, false);
            const ArmPose front = Reach(w.grip);
            const ArmPose back = Reach(w.grip + w.support.x);
            // All key times are fractions of the clip, so a new reload time stretches the whole
            // movement evenly. For the pistol at 0.9 s the gun is lowered by 0.18 s, stays down
            // until 0.72 s and is level again at 0.9 s. Meanwhile the back arm swings away by 35
            // degrees and returns to the gun at 70% of the time.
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
            // These events mark the moments of the reload's sounds, again as fractions: the
            // rifle's 1.3 s puts its magazine events at 0.26 and 0.91 s. The shotgun repeats one
            // event for three shells, and the flamethrower has none.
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
            // Added for each weapon, after any events of its own, and reached when the clip has
            // played to its end.
            reload.AddEvent(t, "FinishedReloading");

            c.AddState(name, &pose);
            c.AddState(name + " kick", &kick);
            // The speed applies to the whole state, so a faster reload brings its events forward
            // along with the movement.
            c.AddState(name + " reload", &reload).SpeedParameter("reloadSpeed");
        }

        // The throw: the gun goes down, the other hand swings the grenade up and over, the
        // blast lights the room, and the player may be hurt again when it ends.
        eng::AnimationClip& toss = c.AddClip("throw", kThrowTime, false);
        // One neutral pose serves both arms, as the throw is shared by all weapons and cannot use
        // the grip of any one of them.
        const ArmPose rest = Reach(0.6f);
        // Unlike the reloads, these times are in seconds. At 0.58 s the held grenade goes out and
        // the thrown one appears at (0.6, 2.6), where the builder also placed it. It peaks at a
        // height of 4.2 at 0.75 s and reaches x = 6.6 at the blast, having made one and a half
        // turns. The hand-over keys and the start of the flight share that time and must be moved
        // together.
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
        // The empty path is the root itself, which stands at the feet, so the whole body tips over
        // around them. The gun arm swings by its own amount on top of that.
        death
            .AddCurve("", AnimatedProperty::Rotation,
                      {{0.0f, 0.0f, Interpolation::Smooth}, {kDeathTime, 78.0f}})
            .AddCurve(kRecoil, AnimatedProperty::Rotation, {{0.0f, 0.0f}, {kDeathTime, -60.0f}});
        c.AddState("death", &death);

        // Must be the weapon whose pose flag starts true, or the layer would switch away as soon
        // as it runs.
        c.SetDefaultState(kWeapons[kPistol].name);
        // Death can interrupt any action, and no transition leads back out of it.
        c.AddAnyStateTransition("death").If("playerDied");
        for (int i = 0; i < ChangeWeaponManager::kWeaponCount; ++i) {
            const WeaponTuning& w = kWeapons[static_cast<std::size_t>(i)];
            const std::string name = w.name;
            // Weapons change from the resting pose alone. The pose flags are bools, so a change
            // asked for during a kick or reload is still there to act on once the pose returns.
            for (const WeaponTuning& other : kWeapons)
                if (&other != &w) c.AddTransition(name, other.name).If(other.pose);
            c.AddTransition(name, "throw").If("throwGrenade");
            c.AddTransition(name, name + " kick").If(w.kick);
            c.AddTransition(name, name + " reload").If(w.reload);
            // A shot during the kick starts it over, so fire faster than the 0.1 s clip still
            // shows each recoil.
            c.AddTransition(name + " kick", name + " kick").If(w.kick);
            // A reload need not wait for the kick to finish.
            c.AddTransition(name + " kick", name + " reload").If(w.reload);
            c.AddTransition(name + " kick", name).ExitTime(1.0f);
            c.AddTransition(name + " reload", name).ExitTime(1.0f);
            // The throw is one state for all weapons, so the way back is picked by the pose flag
            // that is true when the clip ends. With none set, the throw would hold its last frame.
            c.AddTransition("throw", name).If(w.pose).ExitTime(1.0f);
        }
    });
}

// A ray weapon's muzzle flash: one quick flare of the sprite and its light.
const eng::AnimatorController& MuzzleFlashController() {
    return ControllerLibrary::Shared("Muzzle Flash", [](eng::AnimatorController& c) {
        eng::AnimationClip& idle = AddMuzzleParameters(c);
        eng::AnimationClip& flash = c.AddClip("flash", 0.07f, false);
        // The flare grows from 0.8 to 1.25 of its size while the sprite and its light fade to
        // nothing.
        flash.AddCurve("", AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.07f, 0.0f}})
            .AddCurve("", AnimatedProperty::Scale, {{0.0f, 0.8f}, {0.07f, 1.25f}})
            .AddCurve("", AnimatedProperty::LightIntensity, {{0.0f, 1.6f}, {0.07f, 0.0f}});
        c.AddState("idle", &idle);
        c.AddState("flash", &flash);
        // Reachable from any state, so the light can be put out at once without waiting for the
        // flash to end.
        c.AddAnyStateTransition("idle").If("instantEnd");
        c.AddTransition("idle", "flash").If("playFlair");
        // Another shot within the 0.07 s starts the flash again at full brightness.
        c.AddTransition("flash", "flash").If("playFlair");
        c.AddTransition("flash", "idle").ExitTime(1.0f);
    });
}

// The flamethrower's glow: fades in while the flame burns and out when it stops; the end of the
// fade tells the flair, which switches the animation off if the weapon was put away.
const eng::AnimatorController& FlameGlowController() {
    return ControllerLibrary::Shared("Flame Glow", [](eng::AnimatorController& c) {
        eng::AnimationClip& idle = AddMuzzleParameters(c);
        eng::AnimationClip& in = c.AddClip("fade in", 0.2f, false);
        in.AddCurve("", AnimatedProperty::ColorA, {{0.0f, 0.0f}, {0.2f, 0.9f}})
            .AddCurve("", AnimatedProperty::LightIntensity, {{0.0f, 0.0f}, {0.2f, 1.3f}});
        // The flicker starts and ends at 0.9 alpha and 1.3 light. These are the values the fade in
        // ends on, so neither the entry nor the loop shows a step.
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
        // A flame stopped within the first 0.2 s goes straight to fading out and skips the steady
        // glow.
        c.AddTransition("fade in", "fade out").IfNot("fadeInFlair");
        c.AddTransition("fade in", "glow").ExitTime(1.0f);
        c.AddTransition("glow", "fade out").IfNot("fadeInFlair");
        // Firing again during the fade out returns to the fade in without passing through idle.
        c.AddTransition("fade out", "fade in").If("fadeInFlair");
        c.AddTransition("fade out", "idle").ExitTime(1.0f);
    });
}

// The pick-up popup: the picture springs up, rises and fades.
const eng::AnimatorController& PopupController() {
    return ControllerLibrary::Shared("Weapon Popup", [](eng::AnimatorController& c) {
        c.AddTrigger("triggerPopup");
        eng::AnimationClip& idle = c.AddClip("idle", 1.0f, true);
        // At zero scale the picture cannot be seen, so the popup stays hidden between pick-ups.
        idle.AddCurve("Picture", AnimatedProperty::Scale, Hold(0.0f));
        eng::AnimationClip& pop = c.AddClip("popup", 1.2f, false);
        // The picture overshoots to 1.35 at 0.18 s and settles at full size by 0.35 s. It stays
        // opaque until 0.7 s, then fades while still rising, and is gone at 1.2 s, when the state
        // ends.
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
        // A second pick-up while the picture is showing plays the popup again from the start.
        c.AddTransition("popup", "popup").If("triggerPopup");
        c.AddTransition("popup", "idle").ExitTime(1.0f);
    });
}

}  // namespace content::player
