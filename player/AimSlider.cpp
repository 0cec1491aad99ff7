/*
 * Passes the player's slider changes on as aim updates and locks the slider from waking until
 * gameplay begins or a reset arrives. The event subscriptions last from OnEnable to OnDisable, and
 * the two lists must match.
 */
#include "player/AimSlider.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

void AimSlider::Awake() {
    aimSlider = gameObject().GetComponent<eng::Slider>();
    DisableAiming();
}

void AimSlider::OnEnable() {
    GameEvents::OnBeginGameplay.Subscribe<&AimSlider::EnableAiming>(this);
    GameEvents::OnThrewGrenade.Subscribe<&AimSlider::SetDefaultAim>(this);
    GameEvents::OnResetEverything.Subscribe<&AimSlider::ResetToDefaultState>(this);
}

void AimSlider::OnDisable() {
    GameEvents::OnBeginGameplay.Unsubscribe<&AimSlider::EnableAiming>(this);
    GameEvents::OnThrewGrenade.Unsubscribe<&AimSlider::SetDefaultAim>(this);
    GameEvents::OnResetEverything.Unsubscribe<&AimSlider::ResetToDefaultState>(this);
}

void AimSlider::EnableAiming() {
    if (aimSlider) aimSlider->SetInteractable(true);
}

void AimSlider::DisableAiming() {
    if (aimSlider) aimSlider->SetInteractable(false);
}

void AimSlider::OnChangeValue(float v) {
    const GameManager* game = GameManager::_gameManager;
    // Changes outside play or during a throw are dropped, so they cannot override the default aim
    // that SetDefaultAim sends.
    if (!game || !game->gameBeingPlayed || game->throwingGrenade) return;
    GameEvents::AimSliderUpdate(v);
}

void AimSlider::SetDefaultAim() {
    GameEvents::AimSliderUpdate(defaultSliderValue);
}

void AimSlider::ResetToDefaultState() {
    // Sent directly rather than through OnChangeValue, so the reset works even when no game is
    // being played.
    GameEvents::AimSliderUpdate(defaultSliderValue);
    EnableAiming();
}
