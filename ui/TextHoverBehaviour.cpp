/*
 * Swaps the label's colour on pointer entry and restores the one recorded at waking on exit.
 */
#include "ui/TextHoverBehaviour.h"

#include "audio/UiSoundsManager.h"
#include "core/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void TextHoverBehaviour::Awake() {
    text = gameObject().GetComponent<eng::Text>();
    if (text) textDefaultColour = text->color;
}

void TextHoverBehaviour::PointerOver() {
    // Without a label or global data the colour stays, but the sound is still asked for.
    if (text && GlobalData::_globalData)
        text->color = GlobalData::_globalData->buttonHighlightedColour;
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlayHoverSound();
}

void TextHoverBehaviour::PointerExit() {
    if (text) text->color = textDefaultColour;
}
