/*
 * Ties the selector inherited from ColourSelectorImage to skin colour events while enabled, with
 * one instance held as the singleton.
 */
#include "ui/SkinSelectorImage.h"

#include "core/GameEvents.h"
#include "platform/core/Singleton.h"

void SkinSelectorImage::Awake() {
    if (!eng::ClaimSingleton(_skinSelectorImage, this)) return;
    // Skipped by an instance that did not get the singleton.
    FindSelectorRect();
}

void SkinSelectorImage::OnEnable() {
    GameEvents::OnChangeSkinColour.Subscribe<&SkinSelectorImage::MoveSelector>(this);
}

void SkinSelectorImage::OnDisable() {
    GameEvents::OnChangeSkinColour.Unsubscribe<&SkinSelectorImage::MoveSelector>(this);
}

void SkinSelectorImage::OnDestroy() {
    eng::ReleaseSingleton(_skinSelectorImage, this);
}
