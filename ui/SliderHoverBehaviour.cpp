/*
 * Plays the hover sound on pointer entry, using two flags to tell a fresh entry from a return
 * during a drag.
 */
#include "ui/SliderHoverBehaviour.h"

#include "audio/UiSoundsManager.h"
#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

void SliderHoverBehaviour::Awake() {
    uiSlider = gameObject().GetComponent<eng::Slider>();
}

void SliderHoverBehaviour::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&SliderHoverBehaviour::Reset>(this);
}

void SliderHoverBehaviour::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&SliderHoverBehaviour::Reset>(this);
}

void SliderHoverBehaviour::PointerEntered() {
    if (pointerEntered) return;
    pointerEntered = true;
    PlayHighlightSound();
}

void SliderHoverBehaviour::PointerExit() {
    // During a drag the entry stays marked, so coming back over the slider is silent.
    if (!sliderBeingUsed) pointerEntered = false;
}

void SliderHoverBehaviour::SliderInUse() {
    sliderBeingUsed = true;
}

void SliderHoverBehaviour::EndSliderUse() {
    // Forgets the entry even if the pointer is still over the slider; the next enter event sounds
    // again.
    pointerEntered = false;
    sliderBeingUsed = false;
}

void SliderHoverBehaviour::PlayHighlightSound() {
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlayHoverSound();
}

void SliderHoverBehaviour::Reset() {
    EndSliderUse();
}
