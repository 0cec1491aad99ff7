/*
 * Connects the inherited frame movement to hair colour picks while enabled; the button number
 * decides the position.
 */
#include "ui/HairSelectorImage.h"

#include "core/GameEvents.h"
#include "platform/core/Singleton.h"

void HairSelectorImage::Awake() {
    // When the claim fails, selectorRect stays null, so a pick then updates currentButtonId
    // without moving anything.
    if (!eng::ClaimSingleton(_hairSelectorImage, this)) return;
    FindSelectorRect();
}

void HairSelectorImage::OnEnable() {
    GameEvents::OnChangeHairColour.Subscribe<&HairSelectorImage::MoveSelector>(this);
}

void HairSelectorImage::OnDisable() {
    GameEvents::OnChangeHairColour.Unsubscribe<&HairSelectorImage::MoveSelector>(this);
}

void HairSelectorImage::OnDestroy() {
    eng::ReleaseSingleton(_hairSelectorImage, this);
}
