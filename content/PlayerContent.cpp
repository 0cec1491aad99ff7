/*
 * Builds the player's side of a scene: controls, camera shake, the character with its weapons, the
 * strip that stops bullet rays, and the weapon changer with its popup. BuildPlayer is the entry
 * point and works on the shared SceneRefs, while the two helpers before it each make one piece.
 * The weapon pointers travel from BuildCharacter through a local array into the changer, so the
 * character has to be built before the changer is filled.
 */
#include <array>

#include "content/SceneParts.h"
#include "content/WorldLayout.h"
#include "content/player/CharacterBuilder.h"
#include "content/player/PlayerControllers.h"
#include "content/player/PlayerParts.h"
#include "content/player/WeaponTuning.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "player/BulletDistancePositioner.h"
#include "player/CameraShaker.h"
#include "player/ChangeWeaponManager.h"
#include "ui/WeaponPopupHandler.h"

namespace content {

namespace {

using player::AddSource;
using player::AddSprite;
using player::kWeapons;
using player::PopupController;

// Rays end at the right edge of the view on this strip of shootable scenery.
void BuildBulletCatcher(SceneRefs& refs) {
    eng::GameObject& catcher = refs.scene->CreateObject("Bullet Catcher");
    catcher.SetLayer(eng::PhysicsLayers::NameToLayer("ShootableEnviro"));
    catcher.transform().SetPosition({layout::kSpawnX, 0.0f});
    catcher.AddComponent<eng::BoxCollider2D>().size = {0.2f, 40.0f};
    catcher.AddComponent<BulletDistancePositioner>();
}

WeaponPopupHandler& BuildPopup(eng::Scene& scene) {
    eng::GameObject& popup = scene.CreateObject("Weapon Popup");
    eng::GameObject& picture = scene.CreateObject("Picture", &popup);
    // Zero scale keeps the picture out of sight at first while its object stays in place under the
    // popup.
    picture.transform().SetLocalScale(0.0f);
    AddSprite(picture, "weapon.pistol", 100, "Effects");
    popup.AddComponent<eng::Animator>().controller = &PopupController();
    WeaponPopupHandler& handler = popup.AddComponent<WeaponPopupHandler>();
    // Slot i takes the sprite of kWeapons[i], so popup slots and weapon indices agree;
    // kGrenadePopup has to lie outside 0 to kWeaponCount - 1, or the grenade would replace a
    // weapon's sprite.
    for (int i = 0; i < ChangeWeaponManager::kWeaponCount; ++i)
        handler.weaponSprites[static_cast<std::size_t>(i)] =
            &eng::SpriteLibrary::Get(kWeapons[static_cast<std::size_t>(i)].sprite);
    handler.weaponSprites[ChangeWeaponManager::kGrenadePopup] =
        &eng::SpriteLibrary::Get("weapon.grenade");
    return handler;
}

}  // namespace

void BuildPlayer(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    // The HUD and the controls wake first, so that they hear the weapons' first reports.
    BuildControls(refs);

    refs.mainCamCm->gameObject().AddComponent<CameraShaker>();

    // The entries start null, and only the pointers are copied on, so the array itself may end
    // with this function.
    std::array<Weapon*, ChangeWeaponManager::kWeaponCount> weapons{};
    refs.mainCharacter = &player::BuildCharacter(refs, weapons);
    BuildBulletCatcher(refs);

    eng::GameObject& manager = scene.CreateObject("Change Weapon Manager");
    AddSource(manager, "sfx.weapon.pickup");
    ChangeWeaponManager& changer = manager.AddComponent<ChangeWeaponManager>();
    changer.weapons = weapons;
    changer._weaponPopupHandler = &BuildPopup(scene);
    changer.weaponDropChance = player::kWeaponDropChance;
    changer.grenadeDropChance = player::kGrenadeDropChance;
}

}  // namespace content
