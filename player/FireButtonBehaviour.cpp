#include "player/FireButtonBehaviour.h"

#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void FireButtonBehaviour::Awake() {
    button = gameObject().GetComponent<eng::Button>();
    SetButtonState(false);
}

void FireButtonBehaviour::OnEnable() {
    GameEvents::OnBeginGameplay.Subscribe<&FireButtonBehaviour::EnableControls>(this);
    GameEvents::OnReloadRequired.Subscribe<&FireButtonBehaviour::SetButtonState>(this);
}

void FireButtonBehaviour::OnDisable() {
    GameEvents::OnBeginGameplay.Unsubscribe<&FireButtonBehaviour::EnableControls>(this);
    GameEvents::OnReloadRequired.Unsubscribe<&FireButtonBehaviour::SetButtonState>(this);
    // The repeat routine stops with the object.
    isFiring = false;
}

void FireButtonBehaviour::EnableControls() {
    if (button) button->SetInteractable(true);
}

void FireButtonBehaviour::SetButtonState(bool state) {
    if (button) button->SetInteractable(!state);
    if (!state) isFiring = false;
}

void FireButtonBehaviour::OnFireButtonPressed() {
    if (isFiring) return;
    isFiring = true;
    // A repeat that was ended but has not yet wound down would otherwise see the new press
    // and keep firing beside the new one.
    StopRoutine(repeat_);
    repeat_ = StartRoutine(FireWeaponRepeating());
}

void FireButtonBehaviour::OnFireButonReleased() {
    isFiring = false;
    GameEvents::StopFireNow();
}

eng::Routine FireButtonBehaviour::FireWeaponRepeating() {
    while (isFiring) {
        GameEvents::TriggerWeaponFire();
        co_await eng::NextFrame{};
    }
    co_await eng::NextFrame{};
}
