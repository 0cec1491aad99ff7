/*
 * Shows the current weapon's picture and name, driven by ammunition and reset events that all lead
 * to Show.
 */
#include "ui/WeaponHudListener.h"

#include "core/GameEvents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/ChangeWeaponManager.h"

void WeaponHudListener::Awake() {
    // The longest name first, so that no later name needs more room for its text.
    if (weaponNameText) {
        std::size_t longest = 0;
        // Lengths of 6, 13, 7 and 12 leave longest at 1; on a tie the earlier name stays.
        for (std::size_t i = 1; i < weaponNames.size(); ++i)
            if (weaponNames[i].size() > weaponNames[longest].size()) longest = i;
        weaponNameText->SetText(weaponNames[longest]);
    }
    // shownWeapon starts at -1, so weapon 0 counts as a change and replaces the long name set
    // above.
    Show(0);
}

void WeaponHudListener::OnEnable() {
    GameEvents::OnUpdateAmmo.Subscribe<&WeaponHudListener::AmmoUpdated>(this);
    GameEvents::OnResetEverything.Subscribe<&WeaponHudListener::ResetToDefaultState>(this);
}

void WeaponHudListener::OnDisable() {
    GameEvents::OnUpdateAmmo.Unsubscribe<&WeaponHudListener::AmmoUpdated>(this);
    GameEvents::OnResetEverything.Unsubscribe<&WeaponHudListener::ResetToDefaultState>(this);
}

// The texts are ignored; the event only prompts a fresh look at the manager's current weapon.
void WeaponHudListener::AmmoUpdated(std::string_view, std::string_view) {
    if (const ChangeWeaponManager* weapons = ChangeWeaponManager::_changeWeaponManager)
        Show(weapons->currentWeapon);
}

void WeaponHudListener::ResetToDefaultState() {
    Show(0);
}

void WeaponHudListener::Show(int weapon) {
    // Numbers outside the arrays are ignored, and so is the weapon already shown, which spares
    // repeated ammunition updates any work.
    if (weapon < 0 || weapon >= static_cast<int>(weaponNames.size()) || weapon == shownWeapon)
        return;
    shownWeapon = weapon;
    const auto i = static_cast<std::size_t>(weapon);
    if (weaponImage) weaponImage->sprite = weaponSprites[i];
    if (weaponNameText) weaponNameText->SetText(weaponNames[i]);
}
