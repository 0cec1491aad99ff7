#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/SceneRefs.h"
#include "platform/core/Scene.h"
#include "platform/services/LocalGameService.h"
#include "tools/autoplay/AutoplayOptions.h"
#include "tools/autoplay/EconomyPlayer.h"
#include "tools/autoplay/GameOverRecorder.h"
#include "tools/autoplay/GameReport.h"
#include "tools/autoplay/InvariantChecker.h"
#include "tools/autoplay/PlayPolicy.h"
#include "tools/autoplay/PlayerHands.h"

// Plays games one after another in one scene on the headless backend, as a player would: play
// on the home screen starts the first game, the policy works the controls, the results screen
// pays its reward and its play again starts the next game (fade out, time scale 1, reset,
// start). A game that is cut leaves through the pause menu's exit to the home screen.
class Autoplayer {
  public:
    // Builds the scene with the run's first seed and puts the fingers on its controls.
    // options.policy names a policy of PolicyNames().
    explicit Autoplayer(const AutoplayOptions& options);
    ~Autoplayer();

    static std::vector<std::string> PolicyNames() { return {"bot", "random", "idle"}; }
    const char* policyName() const { return policy_->name(); }

    // Plays game `index` (seed = options.seed + index) to its results, or until it is cut.
    // False when a rule was broken or the game got stuck; failure() then says why.
    bool PlayGame(int index, GameReport& report);
    const char* failure() const { return failure_; }
    // After the last game: waits, as a player would before quitting, for the results' choices
    // (the reward paid) and for every save to end. False when they never come.
    bool Finish(int index);
    // The balance now, and the currency paid in and spent over the run.
    int balance() const;
    std::int64_t awarded() const { return awarded_; }
    std::int64_t spent() const { return spent_; }
    // The Quib-Quibs' books, kept beside the game.
    const EconomyLedger& ledger() const { return checker_.ledger(); }
    // Every frame stepped so far, the screens between games included.
    std::int64_t framesStepped() const { return framesStepped_; }

  private:
    // From wherever the last game left the screens (launch, results, home) to the start of
    // game `index`: the reward popup is closed, then play or play again is tapped.
    bool ReachNewGame(int index, std::uint32_t seed);
    // Leaves a game that is still going: pause, then the pause menu's quit game.
    bool LeaveGame(int index);
    // One frame: the policy acts (during play), the scene steps, the rules are checked.
    // `counted`: the frame belongs to a game, from its start to the end of play; its
    // allocations are counted, and after the first game there must be none.
    bool Frame(int index, bool acting, bool counted);
    void OnStartGame() { started_ = true; }
    bool Fail(int index, const char* format, ...) __attribute__((format(printf, 3, 4)));
    double Elapsed() const;

    const AutoplayOptions& options_;
    eng::Scene scene_;
    std::unique_ptr<eng::LocalGameService> service_;  // goes before the scene
    content::SceneRefs refs_;
    std::unique_ptr<PlayerHands> hands_;
    std::unique_ptr<PlayPolicy> policy_;
    std::unique_ptr<EconomyPlayer> economy_;
    GameOverRecorder recorder_;
    InvariantChecker checker_;
    std::int64_t frames_ = 0;  // frames of the current game
    std::int64_t framesStepped_ = 0;
    double startRealtime_ = 0.0;     // real time at the start of the current game
    bool started_ = false;           // OnStartGame was raised
    std::uint64_t allocations_ = 0;  // in the counted frames of the current game
    int lastBalance_ = -1;           // the balance after the previous frame (-1: not seen yet)
    std::int64_t awarded_ = 0;
    std::int64_t spent_ = 0;
    char failure_[384] = {};
};
