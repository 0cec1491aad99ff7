#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

class Enemy;
class ParticleController;
class BulletTrailsController;

// Makes every enemy and every short-lived effect once, when the scene wakes, and hands them out
// again and again in a fixed cyclic order, so that nothing is created or destroyed during play.
// The two enemy pools also hold the cap on enemies out at once that GameManager keeps.
class ObjectPoolManager : public eng::Behaviour {
  public:
    // Builds one object tree, inactive, and returns its root; the pool places and wakes it.
    using ObjectTemplate = eng::GameObject& (*)(eng::Scene& scene);

    static inline ObjectPoolManager* _objectPoolManager = nullptr;

    // The sprite-order bump of a pool is brought back down before it passes this value, so
    // that bump plus an enemy's own orders (a few hundred) always stays a valid int.
    static constexpr int kSpriteBumpLimit = 1 << 30;
    static constexpr int kSpriteBumpStep = 10;

    // Basic enemies: spawn lanes (index = lane number), template, pool.
    std::vector<eng::Transform*> basicEnemiesSpawnpoint;
    ObjectTemplate basicEnemyTemplate = nullptr;
    std::vector<Enemy*> basicEnemies;
    int numOfBasicEnemies = 0;
    int basicEnemyCurrentCount = 0;
    int basicEnemiesSpriteBump = 0;

    // Wall attackers.
    eng::Transform* basicEnemiesUSDSpawnpoint = nullptr;
    ObjectTemplate basicEnemyUSDTemplate = nullptr;
    std::vector<Enemy*> basicEnemiesUSD;
    int numOfBasicEnemiesUSD = 0;
    int basicEnemyUSDCurrentCount = 0;
    int basicEnemiesUSDSpriteBump = 0;

    ObjectTemplate bloodSplatPsTemplate = nullptr;
    std::vector<ParticleController*> bloodSplatPsControllers;
    int numOfBloodSplats = 12;
    int bloodSplatPsCurrentCount = 0;

    ObjectTemplate bloodExplosionPsTemplate = nullptr;
    std::vector<ParticleController*> bloodExplosionPsControllers;
    int numOfBloodExplosions = 12;
    int bloodExplosionPsCurrentCount = 0;

    ObjectTemplate ashesVfxPsTemplate = nullptr;
    std::vector<ParticleController*> ashesVfxPsControllers;
    int numOfAshVfx = 12;
    int ashesVfxPsCurrentCount = 0;

    ObjectTemplate bulletTrailTemplate = nullptr;
    std::vector<BulletTrailsController*> bulletTrailsControllers;
    int numOfBulletTrails = 6;
    int bulletTrailsCurrentCount = 0;

    eng::Vec2 offScreenSpawnpoint{-50.0f, -50.0f};
    eng::Transform* goTransform = nullptr;

    // One spawn attempt each (the spawners call them once per tick).
    void UseAndActivateBasicEnemy();
    void UseAndActivateBasicEnemyUSD();
    void UseAndActivateBloodSplatParticle(eng::Vec2 hitPos);
    void UseAndActivateBloodExplosionParticle(eng::Vec2 enemyPos);
    void UseAndActivateTurnToAshParticle(eng::Vec2 enemyPos);
    void UseAndActivateBulletTrail(eng::Vec2 start, eng::Vec2 end);
    void ResetToDefaultState();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::GameObject& Instantiate(ObjectTemplate make, eng::Transform* spawnPoint,
                                 eng::Vec2 position, float rotation);
    template <class T>
    void MakeEffects(ObjectTemplate make, int count, std::vector<T*>& out);
    void UseAndActivateEnemy(std::vector<Enemy*>& pool, int& cursor, int& spriteBump);
    void RenormaliseSpriteBumps(std::vector<Enemy*>& pool, int& spriteBump);

    std::vector<Enemy*> bumpScratch_;  // enemies out, while their bumps are renormalised
};
