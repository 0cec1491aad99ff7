#pragma once

// What a spawner brings out of the pool at each tick. Exactly one component on a spawner's
// object implements it.
class IEnemySpawnType {
  public:
    virtual ~IEnemySpawnType();
    virtual void SpawnAnEnemyType() = 0;
};
