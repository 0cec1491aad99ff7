/*
 * Moves a particle system to a given point and plays it there, and can put it back at the position
 * it had when it woke.
 */
#include "player/ParticleController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"

void ParticleController::Awake() {
    particlesTransform = &transform();
    posDefault = particlesTransform->position();
    // A particle system that is already assigned takes precedence over one on this object.
    if (!particles) particles = gameObject().GetComponent<eng::ParticleSystem>();
}

void ParticleController::MoveToPositionAndPlay(eng::Vec2 pos) {
    particlesTransform->SetPosition(pos);
    PlayParticles();
}

void ParticleController::PlayParticles() {
    if (particles) particles->Play();
}

void ParticleController::StopParticles() {
    if (particles) particles->Stop();
}

void ParticleController::RevertParticles() {
    particlesTransform->SetPosition(posDefault);
}
