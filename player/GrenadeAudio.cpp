/*
 * Maps named animation events to three clips that share one audio source; an event with another
 * name is ignored.
 */
#include "player/GrenadeAudio.h"

#include "platform/audio/AudioSource.h"

void GrenadeAudio::PlayBeepingSound() {
    Play(grenadeBeep);
}
void GrenadeAudio::PlayChargeSound() {
    Play(grenadeCharge);
}
void GrenadeAudio::PlayExplosionSound() {
    Play(grenadeExplode);
}

void GrenadeAudio::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("PlayBeepingSound"))
        PlayBeepingSound();
    else if (event.Is("PlayChargeSound"))
        PlayChargeSound();
    else if (event.Is("PlayExplosionSound"))
        PlayExplosionSound();
}

// The source holds one clip at a time, so each sound cuts off the one before it.
void GrenadeAudio::Play(const eng::AudioClip* clip) {
    if (!grenadeSource) return;
    grenadeSource->Stop();
    grenadeSource->clip = clip;
    grenadeSource->Play();
}
