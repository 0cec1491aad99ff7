/*
 * Drives the muzzle animation and light in two ways: a single trigger for each shot, or a bool
 * that fades a flame glow in and out. Putting the flamethrower away starts the fade-out and sets
 * endFlames, and the animator is switched off only when the fade reports its end through
 * DisableFlamethrowerAnims.
 */
#include "player/GunNozzleFlair.h"

#include "core/GameEvents.h"
#include "platform/anim/Animator.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Light2D.h"

void GunNozzleFlair::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&GunNozzleFlair::Reset>(this);
}

void GunNozzleFlair::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&GunNozzleFlair::Reset>(this);
}

void GunNozzleFlair::SetAnimationOn(bool on) {
    if (nozzleAnims) nozzleAnims->SetEnabled(on);
}

void GunNozzleFlair::SetLightOn(bool on) {
    if (nozzleLight) nozzleLight->enabled = on;
}

void GunNozzleFlair::PlayNozzleFlair(bool isFlames) {
    if (!isFlames) {
        SetNozzleActiveState(true);
        if (nozzleVfxPs) nozzleVfxPs->Play();
        if (nozzleAnims) nozzleAnims->SetTrigger(nozzleTriggerString);
        return;
    }
    // Repeated calls during one burst stop here, until StopFlameFlair clears the flag.
    if (triggeredFlames) return;
    triggeredFlames = true;
    // Firing again cancels a pending switch-off, which would otherwise stop the new glow.
    endFlames = false;
    SetAnimationOn(true);
    SetLightOn(true);
    if (nozzleAnims) nozzleAnims->SetBool(nozzleFadeInBoolString, true);
}

void GunNozzleFlair::StopFlameFlair() {
    if (nozzleAnims) nozzleAnims->SetBool(nozzleFadeInBoolString, false);
    triggeredFlames = false;
}

void GunNozzleFlair::SetNozzleActiveState(bool state) {
    if (state) {
        // A flamethrower's animation is left alone here and comes on with its first flame.
        if (!isFlamethrower) SetAnimationOn(true);
        SetLightOn(true);
        return;
    }
    if (nozzleLight) nozzleLight->intensity = 0.0f;
    if (isFlamethrower) {
        StopFlameFlair();
        ResetAnimTriggers();
        endFlames = true;
    }
    SetLightOn(false);
}

void GunNozzleFlair::DisableFlamethrowerAnims() {
    // After a plain release of the trigger endFlames is false, and the animator stays on for the
    // next burst.
    if (endFlames) SetAnimationOn(false);
}

void GunNozzleFlair::ResetAnimTriggers() {
    if (!nozzleAnims) return;
    nozzleAnims->ResetTrigger(nozzleTriggerString);
    nozzleAnims->ResetTrigger(instantEndTriggerString);
}

void GunNozzleFlair::Reset() {
    endFlames = false;
    if (nozzleLight) nozzleLight->intensity = 0.0f;
    ResetAnimTriggers();
    SetAnimationOn(false);
}
