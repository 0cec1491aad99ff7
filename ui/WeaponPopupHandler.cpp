/*
 * Shows one weapon picture at a given place by setting the sprite, moving its own object and
 * firing the animator's trigger.
 */
#include "ui/WeaponPopupHandler.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

void WeaponPopupHandler::Awake() {
    popupAnims = gameObject().GetComponent<eng::Animator>();
    popupSprite = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
    goTransform = &transform();
}

void WeaponPopupHandler::TriggerPopup(int weapon, eng::Vec2 pos) {
    // With five pictures, 4 passes and 5 is logged and dropped before anything moves.
    if (weapon < 0 || weapon >= static_cast<int>(weaponSprites.size())) {
        eng::Log::Warning("weapon popup: no picture for weapon %d", weapon);
        return;
    }
    if (popupSprite) popupSprite->sprite = weaponSprites[static_cast<std::size_t>(weapon)];
    goTransform->SetPosition(pos);
    // Fired last, when picture and position are already set.
    if (popupAnims) popupAnims->SetTrigger(triggerPopupString);
}
