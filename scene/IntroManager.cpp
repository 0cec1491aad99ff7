/*
 * Takes the opening scene through its states by hub events. The start event sets the smasher's
 * animation going, SetGlassSprites then steps the glass from whole to burst, and the
 * begin-gameplay event clears it all away. The reset event undoes that, switching the smasher's
 * sprites and animator back on and returning it to the place noted in Awake.
 */
#include "scene/IntroManager.h"

#include "core/GameEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Singleton.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

void Show(eng::SpriteRenderer* renderer, bool shown) {
    if (renderer) renderer->enabled = shown;
}

}  // namespace

void IntroManager::Awake() {
    if (!eng::ClaimSingleton(_introManager, this)) return;
    // Noted before the smasher has made its run, since ResetToDefaultState puts it back here.
    if (smasherTransform) smasherPosDefault = smasherTransform->position();
    if (enemySmasherAnims) enemySmasherAnims->SetBool(isSmasherAnimString, true);
}

void IntroManager::OnEnable() {
    GameEvents::OnStartGame.Subscribe<&IntroManager::PlayGlassCrackAnims>(this);
    GameEvents::OnBeginGameplay.Subscribe<&IntroManager::DeactivateAll>(this);
    GameEvents::OnResetEverything.Subscribe<&IntroManager::ResetToDefaultState>(this);
}

void IntroManager::OnDisable() {
    GameEvents::OnStartGame.Unsubscribe<&IntroManager::PlayGlassCrackAnims>(this);
    GameEvents::OnBeginGameplay.Unsubscribe<&IntroManager::DeactivateAll>(this);
    GameEvents::OnResetEverything.Unsubscribe<&IntroManager::ResetToDefaultState>(this);
}

void IntroManager::OnDestroy() {
    eng::ReleaseSingleton(_introManager, this);
}

void IntroManager::PlayGlassCrackAnims() {
    if (enemySmasherAnims) enemySmasherAnims->SetBool(smashThroughAnimString, true);
}

void IntroManager::SetGlassSprites(int i) {
    switch (i) {
        case -1:
            Show(glassSpriteRend, false);
            Show(smallCrackSpriteRend, false);
            Show(medCrackSpriteRend, false);
            break;
        case 0:
            Show(glassSpriteRend, true);
            Show(smallCrackSpriteRend, false);
            Show(medCrackSpriteRend, false);
            break;
        // Stages 1 and 2 only add to what is shown: after 0, 1 and 2 in order, the glass and both
        // cracks are on together.
        case 1:
            Show(smallCrackSpriteRend, true);
            break;
        case 2:
            Show(medCrackSpriteRend, true);
            break;
        case 3:
            Show(glassSpriteRend, false);
            Show(smallCrackSpriteRend, false);
            Show(medCrackSpriteRend, false);
            if (glassSmashPS) glassSmashPS->Play();
            // Sent last, so whoever hears it finds the glass already hidden and the shards flying.
            GameEvents::EnemiesCanEscape();
            break;
        default:
            break;
    }
}

void IntroManager::SetIntroEnemySpriteState(bool state) {
    for (eng::SpriteRenderer* renderer : enemySmasherSprites) Show(renderer, state);
}

void IntroManager::DeactivateAll() {
    SetIntroEnemySpriteState(false);
    if (enemySmasherAnims) {
        // Lowered while the animator is still enabled, so the smash isn't still asked for when
        // ResetToDefaultState switches it on again.
        enemySmasherAnims->SetBool(smashThroughAnimString, false);
        enemySmasherAnims->SetEnabled(false);
    }
    SetGlassSprites(-1);
    if (glassSmashPS) glassSmashPS->Stop();
}

void IntroManager::ResetToDefaultState() {
    if (smasherTransform) smasherTransform->SetPosition(smasherPosDefault);
    SetIntroEnemySpriteState(true);
    if (enemySmasherAnims) enemySmasherAnims->SetEnabled(true);
    // Stage 0 sets all three renderers, so the glass comes back whole from any stage, even with
    // both cracks showing.
    SetGlassSprites(0);
}
