#pragma once

#include <array>

#include "player/ChangeWeaponManager.h"

class Weapon;

namespace eng {
class GameObject;
}

namespace content {
struct SceneRefs;
}

namespace content::player {

// The character at its place in the room: legs, torso, head and hair, the arms holding every
// weapon (put into `weapons`), the grenade's throw and blast, its three animator layers and the
// behaviours that play its sounds and its death.
eng::GameObject& BuildCharacter(SceneRefs& refs,
                                std::array<Weapon*, ChangeWeaponManager::kWeaponCount>& weapons);

}  // namespace content::player
