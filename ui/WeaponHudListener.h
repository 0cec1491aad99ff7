#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace eng {
class Sprite;
class Text;
class UiImage;
}  // namespace eng

// The HUD's weapon: a picture and the name of the weapon in hand, next to its ammunition.
// Follows every ammunition update (each switch of weapon raises one) and goes back to the
// pistol at each reset.
class WeaponHudListener : public eng::Behaviour {
  public:
    // Scene references, by weapon number: 0 pistol, 1 assault rifle, 2 shotgun, 3 flamethrower.
    eng::UiImage* weaponImage = nullptr;
    eng::Text* weaponNameText = nullptr;
    std::array<const eng::Sprite*, 4> weaponSprites{};
    std::array<std::string, 4> weaponNames;

    int shownWeapon = -1;

    void AmmoUpdated(std::string_view rounds, std::string_view clips);
    void ResetToDefaultState();
    void Show(int weapon);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
