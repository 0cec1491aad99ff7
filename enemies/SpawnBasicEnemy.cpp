/*
 * Passes a spawn request to the shared pool's basic enemy call, and does nothing without a pool.
 */
#include "enemies/SpawnBasicEnemy.h"

#include "core/ObjectPoolManager.h"

void SpawnBasicEnemy::SpawnAnEnemyType() {
    if (ObjectPoolManager* pool = ObjectPoolManager::_objectPoolManager)
        pool->UseAndActivateBasicEnemy();
}
