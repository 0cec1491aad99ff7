/*
 * Switches off the canvas on its own object when the game-over hide event fires; it hears that
 * event only while enabled, and nothing here switches the canvas on again.
 */
#include "results/GameOverListener.h"

#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

void GameOverListener::Awake() {
    objectCanvas = gameObject().GetComponent<eng::Canvas>();
}

void GameOverListener::OnEnable() {
    GameEvents::OnGameOverUiHide.Subscribe<&GameOverListener::DisableCanvas>(this);
}

void GameOverListener::OnDisable() {
    GameEvents::OnGameOverUiHide.Unsubscribe<&GameOverListener::DisableCanvas>(this);
}

void GameOverListener::DisableCanvas() {
    if (objectCanvas) objectCanvas->SetEnabled(false);
}
