/*
 * Registers the physics layers by number and name, and the sorting layers as one ordered list.
 */
#include "content/SceneParts.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/SortingLayers.h"

namespace content {

void DefineLayers() {
    // Each number belongs to one name, from 8 to 12 without a gap.
    eng::PhysicsLayers::Define(8, "EnemyLegs");
    eng::PhysicsLayers::Define(9, "EnemyBody");
    eng::PhysicsLayers::Define(10, "ShootableEnviro");
    eng::PhysicsLayers::Define(11, "Destructible");
    eng::PhysicsLayers::Define(12, "EnemyDead");
    // Back to front.
    eng::SortingLayers::Define({"Background", "Room", "Wall", "Catwalk", "Chamber", "Enemies",
                                "Player", "FallingEnemies", "Effects", "Foreground"});
}

}  // namespace content
