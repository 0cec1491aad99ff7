/*
 * Switches the drawings, lights and mask of a wall crack to match the stage an event reports, and
 * turns them all off on the reset event. The outside view, the mask and the full light are only
 * turned on by a stage change, so once on they stay on until the reset.
 */
#include "enemies/WallCrackSpriteController.h"

#include "core/GameEvents.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

void WallCrackSpriteController::OnEnable() {
    GameEvents::OnCrackWall.Subscribe<&WallCrackSpriteController::ChangeSprites>(this);
    GameEvents::OnResetEverything.Subscribe<&WallCrackSpriteController::ResetToDefaultState>(this);
}

void WallCrackSpriteController::OnDisable() {
    GameEvents::OnCrackWall.Unsubscribe<&WallCrackSpriteController::ChangeSprites>(this);
    GameEvents::OnResetEverything.Unsubscribe<&WallCrackSpriteController::ResetToDefaultState>(
        this);
}

void WallCrackSpriteController::ChangeSprites(int i) {
    if (i < 1 || i > 3) return;
    // Stage i belongs to index i - 1: stage 2 enables drawing 1 and disables the others, so two
    // stages never overlap.
    for (std::size_t s = 0; s < crackSprites.size(); ++s)
        crackSprites[s]->enabled = static_cast<int>(s) == i - 1;
    if (i == 1) return;
    if (outsideView) outsideView->enabled = true;
    // These lights burn at stage 2 only; at stage 3 they go out and the full light takes over.
    for (eng::Light2D* light : medCrackLight) light->enabled = i == 2;
    if (i == 3) {
        if (escapeSpriteMask) escapeSpriteMask->enabled = true;
        if (fullCrackLight) fullCrackLight->enabled = true;
    }
}

void WallCrackSpriteController::ResetToDefaultState() {
    for (eng::SpriteRenderer* sprite : crackSprites) sprite->enabled = false;
    if (outsideView) outsideView->enabled = false;
    if (escapeSpriteMask) escapeSpriteMask->enabled = false;
    for (eng::Light2D* light : medCrackLight) light->enabled = false;
    if (fullCrackLight) fullCrackLight->enabled = false;
}
