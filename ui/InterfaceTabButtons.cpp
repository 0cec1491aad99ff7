/*
 * Keeps a tab's colour in step with tabIsActive, which also decides whether pointer events may
 * recolour it. Selecting one tab doesn't touch the others, so the caller must deactivate the
 * previous one.
 */
#include "ui/InterfaceTabButtons.h"

#include "audio/UiSoundsManager.h"
#include "core/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"

void InterfaceTabButtons::Awake() {
    tabImage = gameObject().GetComponent<eng::UiImage>();
}

void InterfaceTabButtons::SelectTab() {
    tabIsActive = true;
    if (tabImage) tabImage->color = tabSelectedColour;
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
}

void InterfaceTabButtons::DeactivateTab() {
    tabIsActive = false;
    if (tabImage) tabImage->color = tabInactiveColour;
}

void InterfaceTabButtons::PointerOver() {
    // A selected tab ignores the pointer, so hovering neither replaces its selected colour nor
    // plays the sound.
    if (tabIsActive) return;
    if (tabImage && GlobalData::_globalData)
        tabImage->color = GlobalData::_globalData->buttonHighlightedColour;
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlayHoverSound();
}

void InterfaceTabButtons::PointerExit() {
    // The check matters after a click: the pointer leaves a tab that is now selected.
    if (!tabIsActive && tabImage) tabImage->color = tabInactiveColour;
}

void InterfaceTabButtons::SetActiveState(bool b) {
    gameObject().SetActive(b);
}
