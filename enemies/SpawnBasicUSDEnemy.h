#pragma once

#include "enemies/IEnemySpawnType.h"
#include "platform/core/Component.h"

// Each tick asks the pool for a wall attacker, which walks the catwalk to the outer wall.
class SpawnBasicUSDEnemy : public eng::Component, public IEnemySpawnType {
  public:
    void SpawnAnEnemyType() override;
};
