/*
 * Turns named animation events into reload sounds: OnAnimationEvent compares the name and calls
 * the matching method, and Play puts that method's clip on the object's own source. Because the
 * source is shared, a new sound cuts off the previous one.
 */
#include "player/WeaponReloadAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void WeaponReloadAudio::Awake() {
    reloadSource = gameObject().GetComponent<eng::AudioSource>();
}

void WeaponReloadAudio::PistolClipDiscard() {
    Play(pistolDiscardClip);
}
void WeaponReloadAudio::PistolClipInsert() {
    Play(pistolInsertClip);
}
void WeaponReloadAudio::ShotgunShellInsert() {
    Play(shotgunLoadClip);
}
void WeaponReloadAudio::RifleMagDiscard() {
    Play(rifleDetachClip);
}
void WeaponReloadAudio::RifleNewMag() {
    Play(rifleInsertClip);
}

// The strings must agree with the events marked in the animations; a name outside this list is
// ignored and leaves the current sound playing.
void WeaponReloadAudio::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("PistolClipDiscard"))
        PistolClipDiscard();
    else if (event.Is("PistolClipInsert"))
        PistolClipInsert();
    else if (event.Is("ShotgunShellInsert"))
        ShotgunShellInsert();
    else if (event.Is("RifleMagDiscard"))
        RifleMagDiscard();
    else if (event.Is("RifleNewMag"))
        RifleNewMag();
}

void WeaponReloadAudio::Play(const eng::AudioClip* clip) {
    if (!reloadSource) return;
    reloadSource->Stop();
    reloadSource->clip = clip;
    reloadSource->Play();
}
