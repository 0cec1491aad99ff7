/*
 * Reads its colour from the image on its own object when waking, and when pressed announces that
 * colour with the button's id and plays the select sound.
 */
#include "ui/SkinColourButton.h"

#include "audio/UiSoundsManager.h"
#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"

void SkinColourButton::Awake() {
    if (const eng::UiImage* image = gameObject().GetComponent<eng::UiImage>())
        skinColour = image->color;
    buttonRect = gameObject().GetComponent<eng::Widget>();
}

void SkinColourButton::AdjustSkinColour() {
    GameEvents::NewSkinColour(skinColour, buttonId);
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
}
