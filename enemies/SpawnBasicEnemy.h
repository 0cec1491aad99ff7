#pragma once

#include "enemies/IEnemySpawnType.h"
#include "platform/core/Component.h"

// Each tick asks the pool for a basic enemy, which walks at the player.
class SpawnBasicEnemy : public eng::Component, public IEnemySpawnType {
  public:
    void SpawnAnEnemyType() override;
};
