#pragma once

class Weapon;

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace content::player {

// Weapon `number` (see WeaponTuning.h) under the character's recoil: its sprite, sounds, aim
// point, muzzle, spent casings or flames and laser sight.
Weapon& BuildWeapon(eng::Scene& scene, eng::GameObject& recoil, int number);

}  // namespace content::player
