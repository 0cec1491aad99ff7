/*
 * Passes a spawn request to the shared pool's USD enemy call, and does nothing without a pool.
 */
#include "enemies/SpawnBasicUSDEnemy.h"

#include "core/ObjectPoolManager.h"

void SpawnBasicUSDEnemy::SpawnAnEnemyType() {
    if (ObjectPoolManager* pool = ObjectPoolManager::_objectPoolManager)
        pool->UseAndActivateBasicEnemyUSD();
}
