/*
 * Listens for skin colour changes while enabled, paints whichever of the two components its object
 * has, and copies the colour into the global data.
 */
#include "ui/SkinColourChangeListener.h"

#include "core/GameEvents.h"
#include "core/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

void SkinColourChangeListener::Awake() {
    skinSprite = gameObject().GetComponent<eng::SpriteRenderer>();
    skinImage = gameObject().GetComponent<eng::UiImage>();
}

void SkinColourChangeListener::OnEnable() {
    GameEvents::OnChangeSkinColour.Subscribe<&SkinColourChangeListener::ChangeColour>(this);
}

void SkinColourChangeListener::OnDisable() {
    GameEvents::OnChangeSkinColour.Unsubscribe<&SkinColourChangeListener::ChangeColour>(this);
}

void SkinColourChangeListener::ChangeColour(eng::Color newColour, int) {
    if (skinSprite) skinSprite->color = newColour;
    if (skinImage) skinImage->color = newColour;
    // Runs even when neither component was found. Several listeners write the same four values for
    // one pick, so their order does not matter.
    if (GlobalData::_globalData)
        GlobalData::_globalData->currentSkinColourValues = {newColour.r, newColour.g, newColour.b,
                                                            newColour.a};
}
