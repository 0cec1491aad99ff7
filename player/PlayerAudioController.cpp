/*
 * Derives the pitch and volume ranges once from the source's scene settings, then plays each clip
 * on that one source with fresh random values, so a new sound cuts off the old one.
 */
#include "player/PlayerAudioController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

void PlayerAudioController::Awake() {
    if (!playerSource) return;
    const float pitch = playerSource->pitch;
    const float volume = playerSource->volume;
    minPitch = 0.9f * pitch;
    maxPitch = 1.05f * pitch;
    minVol = 0.85f * volume;
    // A source at volume 0.8 plays between 0.68 and 0.8: the scene's volume is the ceiling.
    maxVol = volume;
}

void PlayerAudioController::PlayGotHitSound() {
    PlaySound(playerHitClip);
}

void PlayerAudioController::PlayDeadSound() {
    PlaySound(playerDeadClip);
}

void PlayerAudioController::PlaySound(const eng::AudioClip* clip) {
    if (!playerSource) return;
    playerSource->Stop();
    playerSource->clip = clip;
    playerSource->pitch = eng::Random::Range(minPitch, maxPitch);
    playerSource->volume = eng::Random::Range(minVol, maxVol);
    playerSource->Play();
}
