/*
 * Plays an enemy's sounds on three sources, so that voice, footsteps and death effects do not cut
 * each other off. Start fixes the breathing clip, which PlayMovementSound loops; the cries draw a
 * random clip through PlayRandom. The voice's loop flag doubles as the sign of breathing:
 * PlayMovementSound raises it, each cry lowers it and StopBreathing reads it.
 */
#include "enemies/EnemyAudioController.h"

#include "core/GameEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

void EnemyAudioController::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&EnemyAudioController::ResetToDefaultState>(this);
}

void EnemyAudioController::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&EnemyAudioController::ResetToDefaultState>(this);
}

// The draw happens once, so a pooled enemy keeps the same breath, pitch and volume through all its
// lives.
void EnemyAudioController::Start() {
    if (!movementSounds.empty())
        breathingSound =
            movementSounds[eng::Random::Range(0, static_cast<int>(movementSounds.size()))];
    if (enemyVocalsSource) {
        enemyVocalsSource->Stop();
        enemyVocalsSource->clip = breathingSound;
        enemyVocalsSource->pitch = eng::Random::Range(pitchMin, pitchMax);
        enemyVocalsSource->volume = eng::Random::Range(volMin, volMax);
    }
}

// An empty list returns before Stop, so whatever the source was playing goes on. The list size is
// passed as a bound that must itself never be drawn: 3 clips allow indices 0 to 2.
void EnemyAudioController::PlayRandom(eng::AudioSource* source, const ClipList& clips) {
    if (!source || clips.empty()) return;
    source->Stop();
    source->clip = clips[eng::Random::Range(0, static_cast<int>(clips.size()))];
    source->Play();
}

// The clip is set again each time because a cry replaces it on the same source.
void EnemyAudioController::PlayMovementSound() {
    if (!enemyVocalsSource) return;
    enemyVocalsSource->Stop();
    enemyVocalsSource->clip = breathingSound;
    enemyVocalsSource->loop = true;
    enemyVocalsSource->Play();
}

void EnemyAudioController::PlayGotHitSound() {
    if (!enemyVocalsSource) return;
    enemyVocalsSource->loop = false;
    PlayRandom(enemyVocalsSource, hitSounds);
}

void EnemyAudioController::PlayDeathSound() {
    if (!enemyVocalsSource) return;
    enemyVocalsSource->loop = false;
    PlayRandom(enemyVocalsSource, deathSounds);
}

void EnemyAudioController::PlayAttackSound() {
    if (!enemyVocalsSource) return;
    enemyVocalsSource->loop = false;
    PlayRandom(enemyVocalsSource, attackSounds);
}

void EnemyAudioController::PlayExplosionSound() {
    if (!explosionSource) return;
    explosionSource->loop = false;
    PlayRandom(explosionSource, explosionSounds);
}

void EnemyAudioController::PlayAshDisintegrateSound() {
    if (!explosionSource) return;
    explosionSource->loop = false;
    PlayRandom(explosionSource, ashSounds);
}

// Pitch and volume are drawn anew for each step, unlike the voice, so repeated clips sound less
// alike.
void EnemyAudioController::FootstepSound() {
    if (!enemyFootstepSource) return;
    enemyFootstepSource->Stop();
    enemyFootstepSource->pitch = eng::Random::Range(pitchMin, pitchMax);
    enemyFootstepSource->volume = eng::Random::Range(volMin, volMax);
    PlayRandom(enemyFootstepSource, footstepSounds);
}

// Only the voice stops; a burst or footstep under way plays out, even on a reset.
void EnemyAudioController::StopAudio() {
    if (enemyVocalsSource) enemyVocalsSource->Stop();
}

void EnemyAudioController::StopBreathing() {
    if (enemyVocalsSource && enemyVocalsSource->loop) enemyVocalsSource->Stop();
}

void EnemyAudioController::ResetToDefaultState() {
    StopAudio();
}

void EnemyAudioController::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("FootstepSound"))
        FootstepSound();
    else if (event.Is("StopAudio"))
        StopAudio();
}
