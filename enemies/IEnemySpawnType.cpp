/*
 * Gives the spawn interface its virtual destructor, defined here out of line.
 */
#include "enemies/IEnemySpawnType.h"

IEnemySpawnType::~IEnemySpawnType() = default;
