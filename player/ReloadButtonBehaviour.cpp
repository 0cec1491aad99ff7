/*
 * Shows or hides the reload button on request and turns a click into the hub's reload event.
 * Visibility has two independent switches, the button object's active state and the canvas's
 * enabled flag, so the prompt appears only when both are on.
 */
#include "player/ReloadButtonBehaviour.h"

#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

void ReloadButtonBehaviour::Awake() {
    // The search starts at this object and climbs to the first canvas; one assigned beforehand
    // skips it.
    for (eng::GameObject* go = &gameObject(); go && !reloadParentCanvas; go = go->parent())
        reloadParentCanvas = go->GetComponent<eng::Canvas>();
    if (transform().childCount() > 0) reloadButton = &transform().GetChild(0)->gameObject();
}

void ReloadButtonBehaviour::OnEnable() {
    GameEvents::OnReloadRequired.Subscribe<&ReloadButtonBehaviour::TriggerReloadPrompt>(this);
    GameEvents::OnSetReloadInteractivity.Subscribe<&ReloadButtonBehaviour::SetButtonActiveState>(
        this);
    GameEvents::OnResetEverything.Subscribe<&ReloadButtonBehaviour::ResetToDefaultState>(this);
}

void ReloadButtonBehaviour::OnDisable() {
    GameEvents::OnReloadRequired.Unsubscribe<&ReloadButtonBehaviour::TriggerReloadPrompt>(this);
    GameEvents::OnSetReloadInteractivity.Unsubscribe<&ReloadButtonBehaviour::SetButtonActiveState>(
        this);
    GameEvents::OnResetEverything.Unsubscribe<&ReloadButtonBehaviour::ResetToDefaultState>(this);
}

void ReloadButtonBehaviour::TriggerReloadAction() {
    GameEvents::ReloadWeapon();
}

void ReloadButtonBehaviour::TriggerReloadPrompt(bool state) {
    if (reloadButton) reloadButton->SetActive(state);
}

void ReloadButtonBehaviour::SetButtonActiveState(bool b) {
    if (reloadParentCanvas) reloadParentCanvas->SetEnabled(b);
}

void ReloadButtonBehaviour::ResetToDefaultState() {
    // The button goes off but the canvas comes back on, so the next reload request is visible at
    // once.
    TriggerReloadPrompt(false);
    SetButtonActiveState(true);
}
