#pragma once

#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Animator;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace eng

// The picture of a picked-up weapon or grenade that pops up where the enemy died.
class WeaponPopupHandler : public eng::Behaviour {
  public:
    // By number: 0 pistol, 1 assault rifle, 2 shotgun, 3 flamethrower, 4 grenade (scene).
    std::array<const eng::Sprite*, 5> weaponSprites{};
    eng::Animator* popupAnims = nullptr;         // own
    eng::SpriteRenderer* popupSprite = nullptr;  // among the children
    eng::Transform* goTransform = nullptr;       // own
    std::string triggerPopupString = "triggerPopup";

    void TriggerPopup(int weapon, eng::Vec2 pos);

  protected:
    void Awake() override;
};
