/*
 * Captures the image's colour on waking and sends it with the button's number on each click, so
 * later tints don't alter the offer; without an image hairColour keeps its initial value.
 */
#include "ui/HairColourButton.h"

#include "audio/UiSoundsManager.h"
#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"

void HairColourButton::Awake() {
    if (const eng::UiImage* image = gameObject().GetComponent<eng::UiImage>())
        hairColour = image->color;
    buttonRect = gameObject().GetComponent<eng::Widget>();
}

void HairColourButton::AdjustHairColour() {
    GameEvents::NewHairColour(hairColour, buttonId);
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
}
