#pragma once

#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// An enemy's voice (breathing loop and cries), footsteps and death burst. Each enemy breathes
// with its own clip, pitch and volume while it is out of the pool; every cry cuts off
// whatever the voice was doing.
class EnemyAudioController : public eng::Behaviour, public eng::AnimationEventReceiver {
  public:
    using ClipList = std::vector<const eng::AudioClip*>;

    eng::AudioSource* enemyVocalsSource = nullptr;
    eng::AudioSource* enemyFootstepSource = nullptr;
    eng::AudioSource* explosionSource = nullptr;
    float pitchMin = 0.85f;
    float pitchMax = 1.25f;
    float volMin = 0.65f;
    float volMax = 1.0f;
    const eng::AudioClip* breathingSound = nullptr;

    // The clips the enemy draws from (each list needs at least one to sound).
    ClipList movementSounds;
    ClipList footstepSounds;
    ClipList hitSounds;
    ClipList deathSounds;
    ClipList explosionSounds;
    ClipList ashSounds;
    ClipList attackSounds;

    void PlayMovementSound();
    void PlayGotHitSound();
    void PlayDeathSound();
    void PlayAttackSound();
    void PlayExplosionSound();
    void PlayAshDisintegrateSound();
    // Animation events of the walk and other clips.
    void FootstepSound();
    void StopAudio();
    // Stops the voice if it is breathing; a cry plays to its end.
    void StopBreathing();
    void ResetToDefaultState();

    void OnAnimationEvent(const eng::AnimationEvent& event) override;

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    static void PlayRandom(eng::AudioSource* source, const ClipList& clips);
};
