/*
 * Turns the animation event named DisableFlamethrowerAnims into a call on the flair, if one is
 * set.
 */
#include "player/FlamethrowerAnimEvent.h"

#include "player/GunNozzleFlair.h"

void FlamethrowerAnimEvent::DisableFlamethrowerAnims() {
    if (flameThrowerParent) flameThrowerParent->DisableFlamethrowerAnims();
}

void FlamethrowerAnimEvent::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("DisableFlamethrowerAnims")) DisableFlamethrowerAnims();
}
