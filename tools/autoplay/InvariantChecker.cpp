/*
 * Tests the game's state against a fixed list of rules and stops at the first one broken, leaving
 * its description in message_. Most rules look at the present frame alone; the check for late
 * shots and the ledger carry state from frame to frame, so Check has to run after every frame in
 * order. An early failure skips the later rules, the ledger among them.
 */
#include "tools/autoplay/InvariantChecker.h"

#include <cstdarg>
#include <cstdio>

#include "core/GameManager.h"
#include "core/ObjectPoolManager.h"
#include "enemies/Enemy.h"
#include "player/ChangeWeaponManager.h"
#include "player/Weapon.h"

namespace {

// Three hits, four with the extra-life booster.
constexpr int kMaxHealth = 4;

// Each bool adds 0 or 1, so the sum is the number of enemies out of this pool.
int CountOut(const std::vector<Enemy*>& pool) {
    int out = 0;
    for (const Enemy* enemy : pool) out += enemy->isOutOfPool();
    return out;
}

}  // namespace

// Returns false every time, so that a rule can report and fail in one return statement. A message
// longer than the buffer is cut but stays terminated.
bool InvariantChecker::Fail(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(message_, sizeof message_, format, args);
    va_end(args);
    return false;
}

bool InvariantChecker::Check(std::uint64_t frameAllocations, bool allocationsForbidden) {
    const GameManager* game = GameManager::_gameManager;
    if (!game) return Fail("the scene has no GameManager");
    if (game->playerHealthStatus < 0 || game->playerHealthStatus > kMaxHealth)
        return Fail("playerHealthStatus is %d, outside 0 to %d", game->playerHealthStatus,
                    kMaxHealth);
    if (game->enemiesSpawned < 0)
        return Fail("enemiesSpawned is %d, below 0", game->enemiesSpawned);
    if (game->enemiesSpawned > game->enemiesCap)
        return Fail("enemiesSpawned is %d, above enemiesCap %d", game->enemiesSpawned,
                    game->enemiesCap);
    if (const ObjectPoolManager* pool = ObjectPoolManager::_objectPoolManager) {
        const int out = CountOut(pool->basicEnemies) + CountOut(pool->basicEnemiesUSD);
        // enemiesSpawned covers both pools together, so it is compared with their sum.
        if (out != game->enemiesSpawned)
            return Fail("enemiesSpawned is %d but %d enemies are out of the pool",
                        game->enemiesSpawned, out);
    }
    if (const ChangeWeaponManager* weapons = ChangeWeaponManager::_changeWeaponManager) {
        int active = 0;
        for (int i = 0; i < ChangeWeaponManager::kWeaponCount; ++i) {
            const Weapon* weapon = weapons->weapons[i];
            if (!weapon) continue;
            if (weapon->roundsRemaining < 0)
                return Fail("weapon %d has %d rounds left", i, weapon->roundsRemaining);
            if (!weapon->weaponIsActive) continue;
            ++active;
            if (i != weapons->currentWeapon)
                return Fail("weapon %d is active but the current weapon is %d", i,
                            weapons->currentWeapon);
        }
        // The loop has already refused any active weapon other than the current one, so what this
        // mainly catches is no weapon being active at all.
        if (active != 1) return Fail("%d weapons are active", active);
    }
    // No weapon fires once a game is over (the reset sets the count back to 0 for the next).
    if (game->gameBeingPlayed) {
        // Forgets the baseline during play, so the first frame after the game takes a new one.
        shotsAfterEnd_ = -1;
    } else if (shotsAfterEnd_ < 0 || game->bulletsFired < shotsAfterEnd_) {
        // If the game ends at 42 shots, 42 becomes the baseline. A later 43 fails with 1 shot,
        // while a drop to 0 is taken as the new baseline.
        shotsAfterEnd_ = game->bulletsFired;
    } else if (game->bulletsFired > shotsAfterEnd_) {
        return Fail("%d shots counted after the game was over",
                    game->bulletsFired - shotsAfterEnd_);
    }
    // The ledger writes straight into message_, so its failure is returned without going through
    // Fail, which would overwrite the text.
    if (!ledger_.Check(message_, sizeof message_)) return false;
    if (allocationsForbidden && frameAllocations > 0)
        return Fail("%llu heap allocations in a frame of play after the first game",
                    static_cast<unsigned long long>(frameAllocations));
    return true;
}
