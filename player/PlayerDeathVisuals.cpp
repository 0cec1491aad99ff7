/*
 * Ties a set of particle systems to the kill and reset events: a kill raised with true plays them
 * together, a reset stops them, and both bindings last only while the component is enabled.
 */
#include "player/PlayerDeathVisuals.h"

#include "core/GameEvents.h"
#include "platform/fx/ParticleSystem.h"

void PlayerDeathVisuals::OnEnable() {
    GameEvents::OnKillPlayer.Subscribe<&PlayerDeathVisuals::PlayDeathVfx>(this);
    GameEvents::OnResetEverything.Subscribe<&PlayerDeathVisuals::ResetVfx>(this);
}

void PlayerDeathVisuals::OnDisable() {
    GameEvents::OnKillPlayer.Unsubscribe<&PlayerDeathVisuals::PlayDeathVfx>(this);
    GameEvents::OnResetEverything.Unsubscribe<&PlayerDeathVisuals::ResetVfx>(this);
}

void PlayerDeathVisuals::PlayDeathVfx(std::string_view, bool state) {
    if (!state) return;
    for (eng::ParticleSystem* vfx : playerDeadVfx) vfx->Play();
}

void PlayerDeathVisuals::ResetVfx() {
    for (eng::ParticleSystem* vfx : playerDeadVfx) vfx->Stop();
}
