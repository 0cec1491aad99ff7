#include <benchmark/benchmark.h>

#include <cmath>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "core/ObjectPoolManager.h"
#include "economy/AdsManager.h"
#include "enemies/Enemy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/Collider2D.h"
#include "platform/testing/CountingAllocator.h"
#include "platform/ui/Selectable.h"
#include "player/ChangeWeaponManager.h"
#include "player/GrenadeButtonBehaviour.h"
#include "player/Weapon.h"
#include "results/GameOverScreen.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
// A grenade every 10 s clears the creatures that piled up at the player.
constexpr std::int64_t kGrenadeFrames = 600;

const Weapon& ActiveWeapon() {
    const ChangeWeaponManager& weapons = *ChangeWeaponManager::_changeWeaponManager;
    return *weapons.weapons[weapons.currentWeapon];
}

float AimAngle() {
    const Weapon& weapon = ActiveWeapon();
    const eng::Vec2 d = weapon.aimTransform->position() - weapon.weaponTransform->position();
    return std::atan2(d.y, d.x) * kRadToDeg;
}

// A thumb on the aim slider: knows where the gun points at both ends of the slider and puts it
// on the nearest living creature's body.
class Thumb {
  public:
    void Calibrate(eng::HeadlessBackend& backend) {
        GameEvents::AimSliderUpdate(0.0f);
        backend.RunFrames(4);
        low_ = AimAngle();
        GameEvents::AimSliderUpdate(1.0f);
        backend.RunFrames(4);
        high_ = AimAngle();
    }

    void Aim() const {
        const Enemy* nearest = nullptr;
        const float playerX = GlobalData::_globalData->mainCharTransform->position().x;
        for (const Enemy* enemy : ObjectPoolManager::_objectPoolManager->basicEnemies) {
            if (!enemy->isOutOfPool() || enemy->isDead) continue;
            const float distance = std::fabs(enemy->goTransform->position().x - playerX);
            if (!nearest || distance < std::fabs(nearest->goTransform->position().x - playerX))
                nearest = enemy;
        }
        if (!nearest || nearest->_colliders.empty()) return;
        const eng::Collider2D& body = *nearest->_colliders.front();
        const eng::Vec2 d = body.transform().TransformPoint(body.offset) -
                            ActiveWeapon().weaponTransform->position();
        const float angle = std::atan2(d.y, d.x) * kRadToDeg;
        const float value = (angle - low_) / (high_ - low_);
        GameEvents::AimSliderUpdate(value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value));
    }

  private:
    float low_ = 0.0f;
    float high_ = 1.0f;
};

// The results of a game that ended, read as a player reads them: the advert declined when it is
// offered, until the choices can be taken. Left waiting for an answer, the screen would keep
// one more routine waiting at every restart.
void SeeTheGameOverThrough(eng::HeadlessBackend& backend) {
    const GameOverScreen& screen = *GameOverScreen::_gameOverScreen;
    backend.RunUntil(
        [&screen] {
            if (screen.showingAdPopup) AdsManager::_adsManager->NoThanksButtonPressed();
            return screen.gameOverScreenActive && screen.playAgainButton->IsInteractable();
        },
        60 * 60);
}

// The late game: spawning at its fastest pace and ten creatures allowed out at once. Blows
// land but do not end the game; only an escape does.
void StartALateGame(eng::HeadlessBackend& backend, Thumb& thumb) {
    GameManager& game = *GameManager::_gameManager;
    eng::Time::SetTimeScale(1.0f);
    GameEvents::ResetTheGame();
    GameEvents::StartTheGame();
    backend.RunUntil([&game] { return game.gameBeingPlayed; }, 100000);
    GlobalData& data = *GlobalData::_globalData;
    data.minTimeBetweenEnemySpawns = 0.4f;
    data.maxTimeBetweenEnemySpawns = 1.2f;
    game.enemiesCap = game.maxEnemies;
    game.playerIsInvincible = true;
    thumb.Calibrate(backend);
}

// Both thumbs: fire held (one fire event a frame), reload when asked, the aim on the nearest
// creature, and the grenade now and then.
void PlayAFrame(eng::HeadlessBackend& backend, const Thumb& thumb, GrenadeButtonBehaviour& grenade,
                std::int64_t frame) {
    GameManager& game = *GameManager::_gameManager;
    if (ActiveWeapon().needsToReload) GameEvents::ReloadWeapon();
    if (frame % kGrenadeFrames == 0 && !game.throwingGrenade) {
        game.GotGrenade();
        grenade.ThrowGrenade();
    }
    thumb.Aim();
    GameEvents::TriggerWeaponFire();
    backend.RunFrames(1);
}

void CountHit(void* hits, eng::GameObject*, int, int, eng::Vec2) {
    ++*static_cast<double*>(hits);
}

// One frame of heavy play in the full scene: a late game with many creatures out and fire held
// all the time. A game that ends (an escape) is restarted outside the timing.
void BM_FrameOfHeavyPlay(benchmark::State& state) {
    eng::Log::SetLevel(eng::Log::Level::Error);
    eng::Time::Reset();
    eng::Random::InitState(1);
    eng::Scene scene;
    GrenadeButtonBehaviour& grenade = *content::BuildScene(scene).grenadeButton;
    eng::HeadlessBackend backend(scene);
    const GameManager& game = *GameManager::_gameManager;
    Thumb thumb;
    // A first game warms everything up; allocations are counted in the frames of later ones.
    StartALateGame(backend, thumb);
    std::int64_t frame = 0;
    for (; game.gameBeingPlayed && frame < 60 * 60; ++frame)
        PlayAFrame(backend, thumb, grenade, frame);
    if (!game.gameBeingPlayed) SeeTheGameOverThrough(backend);
    StartALateGame(backend, thumb);

    double hits = 0.0;
    double enemiesOut = 0.0;
    std::uint64_t allocations = 0;
    GameEvents::OnDamageEnemy.Subscribe(&hits, &CountHit);
    for (auto _ : state) {
        if (!game.gameBeingPlayed) {
            state.PauseTiming();
            SeeTheGameOverThrough(backend);
            StartALateGame(backend, thumb);
            state.ResumeTiming();
        }
        const auto mark = eng::CountingAllocator::Mark();
        PlayAFrame(backend, thumb, grenade, frame++);
        allocations += eng::CountingAllocator::Since(mark);
        enemiesOut += game.enemiesSpawned;
    }
    GameEvents::OnDamageEnemy.Unsubscribe(&hits, &CountHit);
    state.counters["routines"] = scene.routines().RunningCount();
    using Counter = benchmark::Counter;
    state.counters["allocs/frame"] =
        Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    state.counters["enemies"] = Counter(enemiesOut, Counter::kAvgIterations);
    state.counters["hits/frame"] = Counter(hits, Counter::kAvgIterations);
    eng::Time::Reset();
    eng::Log::SetLevel(eng::Log::Level::Info);
}
BENCHMARK(BM_FrameOfHeavyPlay);

}  // namespace
