/*
 * Shows one of the two strings carried by each OnUpdateAmmo event in its own object's Text, chosen
 * by roundsListener, while subscribed between OnEnable and OnDisable.
 */
#include "ui/AmmoHudListener.h"

#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void AmmoHudListener::Awake() {
    text = gameObject().GetComponent<eng::Text>();
}

void AmmoHudListener::OnEnable() {
    GameEvents::OnUpdateAmmo.Subscribe<&AmmoHudListener::TextUpdate>(this);
}

void AmmoHudListener::OnDisable() {
    GameEvents::OnUpdateAmmo.Unsubscribe<&AmmoHudListener::TextUpdate>(this);
}

void AmmoHudListener::TextUpdate(std::string_view a, std::string_view c) {
    if (text) text->SetText(roundsListener ? a : c);
}
