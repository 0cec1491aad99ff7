#include "tools/autoplay/Autoplayer.h"

#include <cstdarg>
#include <cstdio>

#include "content/SceneBuilder.h"
#include "core/CachedStrings.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/testing/CountingAllocator.h"
#include "platform/ui/Button.h"
#include "player/AimSlider.h"
#include "player/FireButtonBehaviour.h"
#include "player/GrenadeButtonBehaviour.h"
#include "player/ReloadButtonBehaviour.h"
#include "tools/autoplay/BotPolicy.h"
#include "tools/autoplay/IdlePolicy.h"
#include "tools/autoplay/RandomPolicy.h"

namespace {

// Longest the launch sequence may take to reach the main menu (real seconds).
constexpr double kLaunchLimit = 15.0;
// Longest from the start raise to the beginning of play (the intro lasts about 6 s).
constexpr double kIntroLimit = 30.0;
// Play beyond --max-seconds that pauses may add before the game is cut anyway (real seconds).
constexpr double kPauseAllowance = 60.0;
// Longest from the end of play to the results (real seconds; game time runs at a quarter).
constexpr double kResultsLimit = 60.0;

bool gMenuShown = false;

void OnShowMainMenu(void*) {
    gMenuShown = true;
}

// The controls of the gameplay interface, as the scene built them.
PlayerHands::Controls FindControls(const content::SceneRefs& refs) {
    PlayerHands::Controls controls;
    if (refs.fireButton) controls.fire = refs.fireButton->button;
    if (refs.aimSlider) controls.aim = refs.aimSlider->aimSlider;
    if (refs.reloadButton)
        controls.reload = refs.reloadButton->gameObject().GetComponentInChildren<eng::Button>(true);
    if (refs.grenadeButton) controls.grenade = refs.grenadeButton->uiButton;
    return controls;
}

}  // namespace

Autoplayer::Autoplayer(const AutoplayOptions& options) : options_(options) {
    eng::Time::Reset();
    eng::Random::InitState(options.seed);
    GameEvents::OnShowMainMenu.Subscribe(nullptr, &OnShowMainMenu);
    refs_ = content::BuildScene(scene_);
    hands_ = std::make_unique<PlayerHands>(FindControls(refs_));
    scene_.SetInputSource(hands_.get());
    if (options.policy == "bot")
        policy_ = std::make_unique<BotPolicy>(*hands_, refs_.fireButton);
    else if (options.policy == "random")
        policy_ = std::make_unique<RandomPolicy>(*hands_, options.dt);
    else
        policy_ = std::make_unique<IdlePolicy>();
    const auto launchFrames = static_cast<std::int64_t>(kLaunchLimit / options.dt);
    for (std::int64_t i = 0; i < launchFrames && !gMenuShown; ++i) scene_.Step(options.dt);
    GameEvents::OnShowMainMenu.Unsubscribe(nullptr, &OnShowMainMenu);
}

bool Autoplayer::Fail(int index, const char* format, ...) {
    const GameManager* game = GameManager::_gameManager;
    int used = std::snprintf(
        failure_, sizeof failure_, "game %d (seed %u), frame %lld, t=%.2fs: ", index,
        options_.seed + static_cast<std::uint32_t>(index), static_cast<long long>(frames_),
        game ? static_cast<double>(game->timeSurvived) : 0.0);
    if (used < 0 || used >= static_cast<int>(sizeof failure_)) used = 0;
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(failure_ + used, sizeof failure_ - used, format, args);
    va_end(args);
    return false;
}

double Autoplayer::Elapsed() const {
    return eng::Time::realtimeSinceStartup() - startRealtime_;
}

bool Autoplayer::Frame(int index, bool acting, bool allocationsForbidden) {
    const auto mark = eng::CountingAllocator::Mark();
    if (acting) policy_->Act();
    scene_.Step(options_.dt);
    ++frames_;
    if (!checker_.Check(eng::CountingAllocator::Since(mark), allocationsForbidden))
        return Fail(index, "%s", checker_.message());
    return true;
}

bool Autoplayer::PlayGame(int index, GameReport& report) {
    GameManager* game = GameManager::_gameManager;
    if (!game) return Fail(index, "the scene has no GameManager");
    const std::uint32_t seed = options_.seed + static_cast<std::uint32_t>(index);
    eng::Random::InitState(seed);
    if (index > 0) {
        eng::Time::SetTimeScale(1.0f);
        GameEvents::ResetTheGame();
    }
    recorder_.Clear();
    policy_->BeginGame(seed);
    frames_ = 0;
    startRealtime_ = eng::Time::realtimeSinceStartup();
    // The first game warms up whatever is made on first use; after it play allocates nothing.
    const bool warm = index > 0;

    const auto startMark = eng::CountingAllocator::Mark();
    GameEvents::StartTheGame();
    while (!game->gameBeingPlayed) {
        if (!Frame(index, false, warm)) return false;
        if (Elapsed() > kIntroLimit)
            return Fail(index, "play did not begin within %.0f s of the start", kIntroLimit);
    }
    bool cut = false;
    while (game->gameBeingPlayed) {
        if (game->timeSurvived >= options_.maxSeconds ||
            Elapsed() > options_.maxSeconds + kIntroLimit + kPauseAllowance) {
            cut = true;
            break;
        }
        if (!Frame(index, true, warm)) return false;
    }
    const std::uint64_t allocations = eng::CountingAllocator::Since(startMark);
    policy_->EndGame();

    if (cut) {
        report = GameReport{};
        GameOverRecorder::TakeCounters(report);
    } else {
        const double endedAt = Elapsed();
        while (!recorder_.received()) {
            if (!Frame(index, false, false)) return false;
            if (Elapsed() - endedAt > kResultsLimit)
                return Fail(index, "no results within %.0f s of the end of play", kResultsLimit);
        }
        report = recorder_.report();
        if (report.failReason == CachedStrings::playerKilled)
            report.ending = GameReport::Ending::Death;
        else if (report.failReason == CachedStrings::containmentBreach)
            report.ending = GameReport::Ending::Escape;
        else
            return Fail(index, "the game ended with the unknown fail reason \"%s\"",
                        report.failReason.c_str());
    }
    report.seed = seed;
    report.frames = frames_;
    report.allocationsAfterWarmup = allocations;
    return true;
}
