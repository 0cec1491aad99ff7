/*
 * Starts a grenade throw from a button press and keeps the button's look and lock in step with
 * reloading. The throw closes the reload control and BlastEnded opens it again, while the reload
 * events lock and unlock this button in turn. A reset brings both sides back to their open state.
 */
#include "player/GrenadeButtonBehaviour.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void GrenadeButtonBehaviour::Awake() {
    buttonImage = gameObject().GetComponent<eng::UiImage>();
    uiButton = gameObject().GetComponent<eng::Button>();
    // UnlockButton paints this colour back, so it has to be read before the first lock greys the
    // image.
    if (buttonImage) buttonDefaultColour = buttonImage->color;
}

void GrenadeButtonBehaviour::OnEnable() {
    GameEvents::OnGrenadeBlastEnded.Subscribe<&GrenadeButtonBehaviour::BlastEnded>(this);
    GameEvents::OnReload.Subscribe<&GrenadeButtonBehaviour::LockButton>(this);
    GameEvents::OnFinishedReloading.Subscribe<&GrenadeButtonBehaviour::UnlockButton>(this);
    GameEvents::OnResetEverything.Subscribe<&GrenadeButtonBehaviour::Reset>(this);
}

void GrenadeButtonBehaviour::OnDisable() {
    GameEvents::OnGrenadeBlastEnded.Unsubscribe<&GrenadeButtonBehaviour::BlastEnded>(this);
    GameEvents::OnReload.Unsubscribe<&GrenadeButtonBehaviour::LockButton>(this);
    GameEvents::OnFinishedReloading.Unsubscribe<&GrenadeButtonBehaviour::UnlockButton>(this);
    GameEvents::OnResetEverything.Unsubscribe<&GrenadeButtonBehaviour::Reset>(this);
}

void GrenadeButtonBehaviour::ThrowGrenade() {
    GameManager* game = GameManager::_gameManager;
    if (!uiButton || !uiButton->IsInteractable() || !game) return;
    // A second press during a throw, or one with no grenade in hand, ends here before any event is
    // raised.
    if (game->throwingGrenade || !game->hasGrenade) return;
    GameEvents::CanUseReloadButton(false);
    game->UsedGrenade();
    GameEvents::UsedGrenade();
}

void GrenadeButtonBehaviour::BlastEnded() {
    // ThrowGrenade refuses to run while this flag is set, so the next throw depends on this line.
    if (GameManager::_gameManager) GameManager::_gameManager->throwingGrenade = false;
    GameEvents::CanUseReloadButton(true);
}

void GrenadeButtonBehaviour::LockButton() {
    if (uiButton) uiButton->SetInteractable(false);
    if (buttonImage) buttonImage->color = buttonLockedColour;
    if (buttonText) buttonText->color = textLockedColour;
}

void GrenadeButtonBehaviour::UnlockButton() {
    if (buttonImage) buttonImage->color = buttonDefaultColour;
    if (buttonText) buttonText->color = eng::Color::White();
    if (uiButton) uiButton->SetInteractable(true);
}

// A game can end in the middle of a throw or a reload, before the event that would close it, so
// both endings are run here.
void GrenadeButtonBehaviour::Reset() {
    BlastEnded();
    UnlockButton();
}
