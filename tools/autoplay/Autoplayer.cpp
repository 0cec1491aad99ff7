/*
 * Drives the real game scene through its own buttons, one fixed step at a time. PlayGame taps
 * through the screens to a new game, lets the policy act while play lasts, then either waits for
 * the results or leaves through the pause menu. Each wait is a loop around Frame, which steps the
 * scene, follows the balance and runs the rule checks, and each has a time limit so that a stuck
 * screen becomes a failure message. The game's managers are reached through their global pointers.
 * Finish comes after the last PlayGame.
 */
#include "tools/autoplay/Autoplayer.h"

#include <cstdarg>
#include <cstdio>

#include "content/SceneBuilder.h"
#include "core/CachedStrings.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "economy/CurrencyManager.h"
#include "persistence/GooglePlayCloudSaves.h"
#include "persistence/SaveGameManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/DataDirectory.h"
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

// Longest from the end of the last game (or the launch) to the start of the next one: the
// launch sequence, or the results, the reward count and the fades (real seconds).
constexpr double kScreensLimit = 60.0;
// Longest from the start raise to the beginning of play (the intro lasts about 6 s).
constexpr double kIntroLimit = 30.0;
// Play beyond --max-seconds that pauses may add before the game is cut anyway (real seconds).
constexpr double kPauseAllowance = 60.0;
// Longest from the end of play to the results (real seconds; game time runs at a quarter).
constexpr double kResultsLimit = 60.0;

// The controls of the gameplay interface and of the screens around it, as the scene built them.
PlayerHands::Controls FindControls(const content::SceneRefs& refs) {
    // A control whose owner is absent from the scene is left at its default in Controls.
    PlayerHands::Controls controls;
    if (refs.fireButton) controls.fire = refs.fireButton->button;
    if (refs.aimSlider) controls.aim = refs.aimSlider->aimSlider;
    if (refs.reloadButton)
        controls.reload = refs.reloadButton->gameObject().GetComponentInChildren<eng::Button>(true);
    if (refs.grenadeButton) controls.grenade = refs.grenadeButton->uiButton;
    controls.play = refs.playButton;
    controls.playAgain = refs.playAgainButton;
    controls.rewardBack = refs.rewardBackButton;
    controls.pause = refs.pauseButton;
    controls.resume = refs.resumeButton;
    controls.quitGame = refs.quitGameButton;
    return controls;
}

}  // namespace

Autoplayer::Autoplayer(const AutoplayOptions& options) : options_(options) {
    // The clock and the random generator are global, so both are set before the scene is built;
    // anything drawn during the building then repeats for the same seed.
    eng::Time::Reset();
    eng::Random::InitState(options.seed);
    refs_ = content::BuildScene(scene_);
    const eng::DataDirectory* data = eng::DataDirectory::current();
    // When there is no data directory the path passed on is empty, but then this condition
    // guarantees that a service folder was given.
    if (data || !options.service.folder.empty()) {
        service_ = std::make_unique<eng::LocalGameService>(
            options.service.ChosenFolder(data ? data->path() : std::string()),
            options.service.ChosenMode().value_or(eng::LocalGameService::Mode::Ok),
            options.service.latencyMs);
        service_->Connect(scene_);
    }
    // The hands come first, because the economy player and the policies are built on a reference
    // to them and the scene is given a plain pointer to them.
    hands_ = std::make_unique<PlayerHands>(FindControls(refs_));
    economy_ = std::make_unique<EconomyPlayer>(refs_, *hands_, options.shop, options.adverts);
    scene_.SetInputSource(hands_.get());
    // A name other than "bot" and "random" gets the idle policy without an error, so names have to
    // be checked before they come here.
    if (options.policy == "bot")
        policy_ = std::make_unique<BotPolicy>(*hands_, refs_.fireButton);
    else if (options.policy == "random")
        policy_ = std::make_unique<RandomPolicy>(*hands_, options.dt);
    else
        policy_ = std::make_unique<IdlePolicy>();
    GameEvents::OnStartGame.Subscribe<&Autoplayer::OnStartGame>(this);
}

Autoplayer::~Autoplayer() {
    // The event holds this object's address, so the subscription must end with the object.
    GameEvents::OnStartGame.Unsubscribe<&Autoplayer::OnStartGame>(this);
}

bool Autoplayer::Fail(int index, const char* format, ...) {
    const GameManager* game = GameManager::_gameManager;
    int used = std::snprintf(
        failure_, sizeof failure_, "game %d (seed %u), frame %lld, t=%.2fs: ", index,
        options_.seed + static_cast<std::uint32_t>(index), static_cast<long long>(frames_),
        game ? static_cast<double>(game->timeSurvived) : 0.0);
    // snprintf returns the length it wanted to write, which can exceed the buffer. On an error or
    // a cut prefix the message starts again at 0 and overwrites it; otherwise it follows the
    // prefix, so a 40 character prefix leaves 344 of the 384 bytes.
    if (used < 0 || used >= static_cast<int>(sizeof failure_)) used = 0;
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(failure_ + used, sizeof failure_ - used, format, args);
    va_end(args);
    // Constantly false, so that callers can write "return Fail(...)".
    return false;
}

double Autoplayer::Elapsed() const {
    return eng::Time::realtimeSinceStartup() - startRealtime_;
}

int Autoplayer::balance() const {
    const CurrencyManager* currency = CurrencyManager::_currencyManager;
    return currency ? currency->playerCurrentCurrency : 0;
}

bool Autoplayer::Frame(int index, bool acting, bool counted) {
    // The mark spans the policy and the step, and the count is read before the bookkeeping below.
    const auto mark = eng::CountingAllocator::Mark();
    if (acting) policy_->Act();
    scene_.Step(options_.dt);
    ++frames_;
    ++framesStepped_;
    const std::uint64_t allocations = eng::CountingAllocator::Since(mark);
    // From the loaded balance on, every change is currency paid in or spent.
    const SaveGameManager* saves = SaveGameManager::_saveGameManger;
    // Until the first load has ended the balance is ignored, so a saved balance of 500 is not
    // booked as 500 awarded. The first balance seen only replaces the -1. Changes are net per
    // frame: 50 paid in and 30 spent within one frame count as 20 awarded.
    if (!saves || saves->firstLoadEnded()) {
        const int now = balance();
        if (lastBalance_ >= 0 && now > lastBalance_) awarded_ += now - lastBalance_;
        if (lastBalance_ >= 0 && now < lastBalance_) spent_ += lastBalance_ - now;
        lastBalance_ = now;
    }
    if (counted) allocations_ += allocations;
    // The first game warms up whatever is made on first use; after it play allocates nothing.
    if (!checker_.Check(allocations, counted && index > 0))
        return Fail(index, "%s", checker_.message());
    return true;
}

bool Autoplayer::ReachNewGame(int index, std::uint32_t seed) {
    const PlayerHands::Controls& controls = hands_->controls();
    // Cleared before any tap; the event raised during a later Frame sets it again and ends the
    // loop.
    started_ = false;
    bool tapped = false;
    const double from = eng::Time::realtimeSinceStartup();
    while (!started_) {
        if (eng::Time::realtimeSinceStartup() - from > kScreensLimit)
            return Fail(index, "no new game within %.0f s: play and play again never showed",
                        kScreensLimit);
        // A turn does at most one thing: economy first, then closing the reward, then choosing a
        // game. After the tap the economy stays out, but a reward popup can still be closed.
        if (!tapped && economy_->Act()) {
            // the shop or an advert first
        } else if (PlayerHands::Usable(controls.rewardBack)) {
            hands_->Tap(controls.rewardBack);
        } else if (!tapped) {
            eng::Button* choice = PlayerHands::Usable(controls.playAgain) ? controls.playAgain
                                  : PlayerHands::Usable(controls.play)    ? controls.play
                                                                          : nullptr;
            if (choice) {
                // Seeded right before the tap, so the number of random draws made on the earlier
                // screens, which varies, does not carry over into the game.
                eng::Random::InitState(seed);
                hands_->Tap(choice);
                tapped = true;
            }
        }
        if (!Frame(index, false, false)) return false;
    }
    return true;
}

bool Autoplayer::Finish(int index) {
    const PlayerHands::Controls& controls = hands_->controls();
    // A manager that does not exist counts as idle, so its absence cannot hold up the wait.
    const auto idle = [] {
        const SaveGameManager* saves = SaveGameManager::_saveGameManger;
        const GooglePlayCloudSaves* cloud = GooglePlayCloudSaves::_gpCloudSaves;
        return (!saves ||
                (!saves->saveDataChangeInProgress && !saves->deviceSettingsChangeInProgress)) &&
               (!cloud || !cloud->savingData);
    };
    const double from = eng::Time::realtimeSinceStartup();
    while (!(PlayerHands::Usable(controls.playAgain) || PlayerHands::Usable(controls.play)) ||
           !idle()) {
        if (eng::Time::realtimeSinceStartup() - from > kScreensLimit)
            return Fail(index, "the results' choices or the saves never ended");
        // An advert offered after the last game is answered, and the balance spent, first.
        if (!economy_->Act() && PlayerHands::Usable(controls.rewardBack))
            hands_->Tap(controls.rewardBack);
        if (!Frame(index, false, false)) return false;
    }
    return true;
}

bool Autoplayer::LeaveGame(int index) {
    const PlayerHands::Controls& controls = hands_->controls();
    const double from = eng::Time::realtimeSinceStartup();
    bool pausing = false;
    for (;;) {
        if (eng::Time::realtimeSinceStartup() - from > kScreensLimit)
            return Fail(index, "cannot leave the game: pause and quit game never showed");
        // Looked for before the pause button, so a pause menu that is already open is used at
        // once. The single frame after the tap lets the scene take it in.
        if (PlayerHands::Usable(controls.quitGame)) {
            hands_->Tap(controls.quitGame);
            return Frame(index, false, false);
        }
        // Pause is tapped only once; the following turns just wait for the quit button to become
        // usable.
        if (!pausing && PlayerHands::Usable(controls.pause)) {
            hands_->Tap(controls.pause);
            pausing = true;
        }
        if (!Frame(index, false, false)) return false;
    }
}

bool Autoplayer::PlayGame(int index, GameReport& report) {
    GameManager* game = GameManager::_gameManager;
    if (!game) return Fail(index, "the scene has no GameManager");
    const std::uint32_t seed = options_.seed + static_cast<std::uint32_t>(index);
    // Without this, the results of the previous game would be taken for this one's.
    recorder_.Clear();
    frames_ = 0;
    if (!ReachNewGame(index, seed)) return false;
    const int startBalance = balance();

    policy_->BeginGame(seed);
    // Zeroed a second time: the frames spent reaching the game served only failure messages, and
    // the report counts from the start of the game.
    frames_ = 0;
    allocations_ = 0;
    startRealtime_ = eng::Time::realtimeSinceStartup();
    // The intro's frames are counted for allocations, but the policy does not act yet.
    while (!game->gameBeingPlayed) {
        if (!Frame(index, false, true)) return false;
        if (Elapsed() > kIntroLimit)
            return Fail(index, "play did not begin within %.0f s of the start", kIntroLimit);
    }
    bool cut = false;
    while (game->gameBeingPlayed) {
        // Two limits: time survived, and real time since the start for play that is held up by
        // pauses. With maxSeconds at 600 the second one cuts at 690 s (600 + 30 + 60).
        if (game->timeSurvived >= options_.maxSeconds ||
            Elapsed() > options_.maxSeconds + kIntroLimit + kPauseAllowance) {
            cut = true;
            break;
        }
        if (!Frame(index, true, true)) return false;
    }
    const std::uint64_t allocations = allocations_;
    policy_->EndGame();

    if (cut) {
        report = GameReport{};
        // The counters are read before LeaveGame, while the game is still the one that was played.
        GameOverRecorder::TakeCounters(report);
        if (!LeaveGame(index)) return false;
    } else {
        const double endedAt = Elapsed();
        // These frames are not counted for allocations, but they still add to frames_ and so to
        // the report's frames.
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
    // Filled in last, because both branches above replace the whole report.
    report.seed = seed;
    report.balanceAtStart = startBalance;
    report.frames = frames_;
    report.allocationsAfterWarmup = allocations;
    return true;
}
