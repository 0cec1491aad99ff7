/*
 * Recolours an icon on hover and selection; the colour captured in Awake is what both pointer exit
 * and deselection put back.
 */
#include "ui/ButtonHoverBehaviour.h"

#include "audio/UiSoundsManager.h"
#include "core/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"

void ButtonHoverBehaviour::Awake() {
    iconImage = gameObject().GetComponent<eng::UiImage>();
    if (iconImage) iconDefaultColour = iconImage->color;
}

void ButtonHoverBehaviour::PointerOver() {
    if (!dontUseGlobalColours && iconImage && GlobalData::_globalData)
        iconImage->color = GlobalData::_globalData->buttonHighlightedColour;
    // The sound does not depend on the icon or on dontUseGlobalColours.
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlayHoverSound();
}

void ButtonHoverBehaviour::PointerExit() {
    if (!dontUseGlobalColours && iconImage) iconImage->color = iconDefaultColour;
}

// dontUseGlobalColours is not consulted here, so selection recolours buttons that opt out of hover
// colours too.
void ButtonHoverBehaviour::ButtonSelectedState(bool state) {
    if (!iconImage) return;
    if (!state)
        iconImage->color = iconDefaultColour;
    else if (GlobalData::_globalData)
        iconImage->color = GlobalData::_globalData->buttonSelectedColour;
}
