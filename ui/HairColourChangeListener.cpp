/*
 * Copies each picked hair colour onto whichever of the two components the object carries, then
 * into GlobalData. The button number that arrives with the pick is ignored.
 */
#include "ui/HairColourChangeListener.h"

#include "core/GameEvents.h"
#include "core/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

void HairColourChangeListener::Awake() {
    hairSprite = gameObject().GetComponent<eng::SpriteRenderer>();
    hairImage = gameObject().GetComponent<eng::UiImage>();
}

void HairColourChangeListener::OnEnable() {
    GameEvents::OnChangeHairColour.Subscribe<&HairColourChangeListener::ChangeColour>(this);
}

void HairColourChangeListener::OnDisable() {
    GameEvents::OnChangeHairColour.Unsubscribe<&HairColourChangeListener::ChangeColour>(this);
}

void HairColourChangeListener::ChangeColour(eng::Color newColour, int) {
    if (hairSprite) hairSprite->color = newColour;
    if (hairImage) hairImage->color = newColour;
    // Stored even when neither component exists. Several enabled listeners each write the same
    // four channels, so their order doesn't matter.
    if (GlobalData::_globalData)
        GlobalData::_globalData->currentHairColourValues = {newColour.r, newColour.g, newColour.b,
                                                            newColour.a};
}
