#pragma once

#include "platform/core/Behaviour.h"

class IEnemySpawnType;

// While a game is played, asks the pool for one more enemy at random intervals, through the
// spawn type on its own object.
class EnemySpawner : public eng::Behaviour {
  public:
    bool isSpawningEnemies = false;
    IEnemySpawnType* IEnemySpawner = nullptr;

    // On OnBeginGameplay; a second call while the routine runs changes nothing.
    void StartSpawning();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Routine SpawnEnemies();
};
