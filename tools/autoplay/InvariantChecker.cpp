#include "tools/autoplay/InvariantChecker.h"

#include <cstdarg>
#include <cstdio>

#include "core/GameManager.h"

namespace {

// Three hits, four with the extra-life booster.
constexpr int kMaxHealth = 4;

}  // namespace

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
    if (allocationsForbidden && frameAllocations > 0)
        return Fail("%llu heap allocations in a frame of play after the first game",
                    static_cast<unsigned long long>(frameAllocations));
    return true;
}
