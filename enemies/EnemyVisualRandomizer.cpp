/*
 * Applies one random colour to all the secondary sprites and a random size to the enemy.
 */
#include "enemies/EnemyVisualRandomizer.h"

#include "core/GlobalData.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

void EnemyVisualRandomizer::Awake() {
    enemyTransform = &transform();
    depthScale_ = enemyTransform->localScale();
}

void EnemyVisualRandomizer::RandomizeAppearance() {
    const GlobalData* gd = GlobalData::_globalData;
    if (gd && !gd->enemyRandomColours.empty()) {
        const int count = static_cast<int>(gd->enemyRandomColours.size());
        const eng::Color colour = gd->enemyRandomColours[eng::Random::Range(0, count)];
        for (eng::SpriteRenderer* sprite : secondaryColourSprites) sprite->color = colour;
    }
    // Scaling from the stored scale keeps sizes from drifting over many lives: 0.5 gives 0.425 to
    // 0.55 with the default limits.
    enemyTransform->SetLocalScale(depthScale_ * eng::Random::Range(minScale, maxScale));
}
