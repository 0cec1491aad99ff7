/*
 * Builds the pooled enemies and effects in Awake, then serves each request from the entry at that
 * pool's cursor, moving the cursor on by one and wrapping at the end. Effects are taken in turn
 * without asking whether they are still playing, while an enemy must be ready to respawn and
 * GameManager must allow one more. Each spawn also raises its pool's sprite bump, so a newcomer is
 * drawn in front of those already out, and the bumps are renumbered before they grow too large.
 */
#include "core/ObjectPoolManager.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "player/BulletTrailsController.h"
#include "player/ParticleController.h"

void ObjectPoolManager::Awake() {
    if (!eng::ClaimSingleton(_objectPoolManager, this)) return;
    goTransform = &transform();

    // Each enemy wakes as soon as it is made, so it subscribes to the hub here, while the pool
    // wakes: before GameManager, which the scene builds last. On OnResetEverything every enemy
    // therefore gives its count back before GameManager clears the count.
    const int lanes = static_cast<int>(basicEnemiesSpawnpoint.size());
    // Missing parts are an error only when enemies were asked for; an empty pool is otherwise
    // valid, and spawn attempts on it return early.
    if (basicEnemyTemplate && lanes > 0) {
        basicEnemies.reserve(numOfBasicEnemies);
        for (int i = 0; i < numOfBasicEnemies; ++i) {
            // Drawn separately for each enemy, so lanes may hold uneven numbers. The same number
            // picks the spawn point and the sprite order, which keeps the two in step.
            const int lane = eng::Random::Range(0, lanes);
            eng::Transform* point = basicEnemiesSpawnpoint[lane];
            eng::GameObject& go =
                Instantiate(basicEnemyTemplate, point, point->position(), point->rotation());
            Enemy* enemy = go.GetComponent<Enemy>();
            // The pool may end up shorter than numOfBasicEnemies, so cursors must wrap on the
            // vector's size and not on the configured number.
            if (!enemy) {
                eng::Log::Error("basic enemy template without an Enemy");
                continue;
            }
            basicEnemies.push_back(enemy);
            enemy->SetEnemySpriteOrder(lane);
        }
    } else if (numOfBasicEnemies > 0) {
        eng::Log::Error("object pool: basic enemies need a template and spawn lanes");
    }

    if (basicEnemyUSDTemplate && basicEnemiesUSDSpawnpoint) {
        basicEnemiesUSD.reserve(numOfBasicEnemiesUSD);
        for (int i = 0; i < numOfBasicEnemiesUSD; ++i) {
            // Wall attackers share one spawn point, so no lane is drawn and no lane sprite order
            // is set.
            eng::Transform* point = basicEnemiesUSDSpawnpoint;
            eng::GameObject& go =
                Instantiate(basicEnemyUSDTemplate, point, point->position(), point->rotation());
            Enemy* enemy = go.GetComponent<Enemy>();
            if (!enemy) {
                eng::Log::Error("wall attacker template without an Enemy");
                continue;
            }
            enemy->canEscapeThroughCrack = true;
            basicEnemiesUSD.push_back(enemy);
        }
    } else if (numOfBasicEnemiesUSD > 0) {
        eng::Log::Error("object pool: wall attackers need a template and a spawn point");
    }
    // Room for the larger pool with all its enemies out, so renumbering during play does not have
    // to allocate.
    bumpScratch_.reserve(std::max(basicEnemies.size(), basicEnemiesUSD.size()));

    MakeEffects(bloodSplatPsTemplate, numOfBloodSplats, bloodSplatPsControllers);
    MakeEffects(bloodExplosionPsTemplate, numOfBloodExplosions, bloodExplosionPsControllers);
    MakeEffects(ashesVfxPsTemplate, numOfAshVfx, ashesVfxPsControllers);
    MakeEffects(bulletTrailTemplate, numOfBulletTrails, bulletTrailsControllers);
}

void ObjectPoolManager::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&ObjectPoolManager::ResetToDefaultState>(this);
}

void ObjectPoolManager::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&ObjectPoolManager::ResetToDefaultState>(this);
}

void ObjectPoolManager::OnDestroy() {
    eng::ReleaseSingleton(_objectPoolManager, this);
}

// A null spawnPoint keeps the template's own scale; effects are made that way, with only a
// position and rotation.
eng::GameObject& ObjectPoolManager::Instantiate(ObjectTemplate make, eng::Transform* spawnPoint,
                                                eng::Vec2 position, float rotation) {
    eng::GameObject& go = make(scene());
    // Parked until placed: the object wakes (and subscribes) when it is switched on below.
    go.SetActive(false);
    // Takes the spawn point's size but stays a root of the scene: a shot or a flame names the
    // enemy it hit by the topmost object of the part it touched.
    if (spawnPoint)
        go.transform().SetLocalScale(go.transform().localScale() * spawnPoint->lossyScale());
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    go.SetActive(true);
    return go;
}

// The template can be defined in this source file because it is private and Awake, its only
// caller, is here too.
template <class T>
void ObjectPoolManager::MakeEffects(ObjectTemplate make, int count, std::vector<T*>& out) {
    // Leaves the pool empty, which the matching UseAndActivate method checks before indexing.
    if (!make) {
        if (count > 0) eng::Log::Error("object pool: an effect pool has no template");
        return;
    }
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Effects wait at the off-screen point, switched on, until a request moves them.
        eng::GameObject& go = Instantiate(make, nullptr, offScreenSpawnpoint, 0.0f);
        if (T* controller = go.GetComponent<T>())
            out.push_back(controller);
        else
            eng::Log::Error("object pool: effect template '%s' lacks its controller",
                            go.name().c_str());
    }
}

void ObjectPoolManager::UseAndActivateBasicEnemy() {
    UseAndActivateEnemy(basicEnemies, basicEnemyCurrentCount, basicEnemiesSpriteBump);
}

void ObjectPoolManager::UseAndActivateBasicEnemyUSD() {
    UseAndActivateEnemy(basicEnemiesUSD, basicEnemyUSDCurrentCount, basicEnemiesUSDSpriteBump);
}

// Shared by both enemy pools; cursor and spriteBump are references to the calling pool's own
// fields, so the pools advance independently.
void ObjectPoolManager::UseAndActivateEnemy(std::vector<Enemy*>& pool, int& cursor,
                                            int& spriteBump) {
    GameManager* gm = GameManager::_gameManager;
    if (!gm || pool.empty()) return;
    // Tested before the cursor moves, so a tick refused by the cap or a grenade does not use up a
    // slot.
    if (gm->enemiesSpawned >= gm->enemiesCap || gm->throwingGrenade) return;
    Enemy* enemy = pool[cursor];
    // Moves on before the readiness test; otherwise one busy enemy would hold up its pool until it
    // was free. A pool of 3 is tried in the order 0, 1, 2, 0.
    cursor = (cursor + 1) % static_cast<int>(pool.size());
    // A busy slot costs the tick, even when another enemy of the pool is free.
    if (!enemy->readyToRespawn) return;
    // The limit is 1073741824, so a bump above 1073741814 would pass it with the next step of 10
    // and is brought down first.
    if (spriteBump > kSpriteBumpLimit - kSpriteBumpStep) RenormaliseSpriteBumps(pool, spriteBump);
    gm->enemiesSpawned += 1;
    spriteBump += kSpriteBumpStep;
    // The bump has already been raised, so an enemy sent out gets at least 10;
    // RenormaliseSpriteBumps relies on a value above 0 to tell who is out.
    enemy->PositionEnemyAndActivate(spriteBump);
}

void ObjectPoolManager::RenormaliseSpriteBumps(std::vector<Enemy*>& pool, int& spriteBump) {
    // Only enemies out carry a bump; they keep their order among themselves and the next spawn
    // still comes in front of all of them.
    bumpScratch_.clear();
    for (Enemy* enemy : pool)
        if (enemy->spriteBump() > 0) bumpScratch_.push_back(enemy);
    // Ascending order, so the enemy furthest back gets the smallest new bump.
    std::sort(bumpScratch_.begin(), bumpScratch_.end(),
              [](const Enemy* a, const Enemy* b) { return a->spriteBump() < b->spriteBump(); });
    // Three enemies out with bumps 1073741790, 1073741800 and 1073741820 become 10, 20 and 30, and
    // the next spawn gets 40. With nobody out the count restarts at 0.
    int bump = 0;
    for (Enemy* enemy : bumpScratch_) {
        bump += kSpriteBumpStep;
        enemy->RebaseSpriteBump(bump);
    }
    spriteBump = bump;
}

void ObjectPoolManager::UseAndActivateBloodSplatParticle(eng::Vec2 hitPos) {
    // Without this test an empty pool would be indexed, and the wrap below would divide by zero.
    if (bloodSplatPsControllers.empty()) return;
    // Takes the entry used longest ago, even if it is still playing: with 12 splats, the
    // thirteenth request reuses the first.
    bloodSplatPsControllers[bloodSplatPsCurrentCount]->MoveToPositionAndPlay(hitPos);
    bloodSplatPsCurrentCount =
        (bloodSplatPsCurrentCount + 1) % static_cast<int>(bloodSplatPsControllers.size());
}

void ObjectPoolManager::UseAndActivateBloodExplosionParticle(eng::Vec2 enemyPos) {
    if (bloodExplosionPsControllers.empty()) return;
    // Explosions have their own cursor, so a burst of splats does not use up explosion entries.
    bloodExplosionPsControllers[bloodExplosionPsCurrentCount]->MoveToPositionAndPlay(enemyPos);
    bloodExplosionPsCurrentCount =
        (bloodExplosionPsCurrentCount + 1) % static_cast<int>(bloodExplosionPsControllers.size());
}

void ObjectPoolManager::UseAndActivateTurnToAshParticle(eng::Vec2 enemyPos) {
    if (ashesVfxPsControllers.empty()) return;
    ashesVfxPsControllers[ashesVfxPsCurrentCount]->MoveToPositionAndPlay(enemyPos);
    ashesVfxPsCurrentCount =
        (ashesVfxPsCurrentCount + 1) % static_cast<int>(ashesVfxPsControllers.size());
}

void ObjectPoolManager::UseAndActivateBulletTrail(eng::Vec2 start, eng::Vec2 end) {
    if (bulletTrailsControllers.empty()) return;
    // With the default 6 trails, the seventh shot takes the first trail again, so raise
    // numOfBulletTrails if more must be visible together.
    bulletTrailsControllers[bulletTrailsCurrentCount]->FireBulletTrail(start, end);
    bulletTrailsCurrentCount =
        (bulletTrailsCurrentCount + 1) % static_cast<int>(bulletTrailsControllers.size());
}

void ObjectPoolManager::ResetToDefaultState() {
    // Zero is a valid index in every pool that has entries, so the sizes need no check here.
    basicEnemyCurrentCount = 0;
    basicEnemyUSDCurrentCount = 0;
    bloodSplatPsCurrentCount = 0;
    bloodExplosionPsCurrentCount = 0;
    bulletTrailsCurrentCount = 0;
}
