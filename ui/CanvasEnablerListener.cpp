/*
 * Switches its own object's Canvas on and off from three game events, subscribed in OnEnable and
 * dropped in OnDisable. The HUD state is applied as it is, the pause state inverted, and a reset
 * turns the canvas off. No earlier state is remembered, so the latest event decides.
 */
#include "ui/CanvasEnablerListener.h"

#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

void CanvasEnablerListener::Awake() {
    canvas = gameObject().GetComponent<eng::Canvas>();
}

void CanvasEnablerListener::OnEnable() {
    GameEvents::OnSetHudState.Subscribe<&CanvasEnablerListener::SetCanvasState>(this);
    GameEvents::OnPauseState.Subscribe<&CanvasEnablerListener::PauseGameCanvasState>(this);
    GameEvents::OnResetEverything.Subscribe<&CanvasEnablerListener::ResetToDefaultState>(this);
}

void CanvasEnablerListener::OnDisable() {
    GameEvents::OnSetHudState.Unsubscribe<&CanvasEnablerListener::SetCanvasState>(this);
    GameEvents::OnPauseState.Unsubscribe<&CanvasEnablerListener::PauseGameCanvasState>(this);
    GameEvents::OnResetEverything.Unsubscribe<&CanvasEnablerListener::ResetToDefaultState>(this);
}

void CanvasEnablerListener::SetCanvasState(bool state) {
    if (canvas) canvas->SetEnabled(state);
}

void CanvasEnablerListener::PauseGameCanvasState(bool state) {
    // Unpausing enables the canvas whatever the last HUD state was.
    if (canvas) canvas->SetEnabled(!state);
}

void CanvasEnablerListener::ResetToDefaultState() {
    SetCanvasState(false);
}
