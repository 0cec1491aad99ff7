#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/SceneRefs.h"
#include "platform/core/Scene.h"
#include "tools/autoplay/AutoplayOptions.h"
#include "tools/autoplay/GameOverRecorder.h"
#include "tools/autoplay/GameReport.h"
#include "tools/autoplay/InvariantChecker.h"
#include "tools/autoplay/PlayPolicy.h"
#include "tools/autoplay/PlayerHands.h"

// Plays games one after another in one scene on the headless backend, as a player would:
// the policy works the controls, the game runs its course, and between games the scene goes
// back to its default state the way the game-over screen takes it there (time scale 1, reset,
// start).
class Autoplayer {
  public:
    // Builds the scene with the run's first seed, puts the fingers on its controls, and lets
    // the launch sequence play out. options.policy names a policy of PolicyNames().
    explicit Autoplayer(const AutoplayOptions& options);

    static std::vector<std::string> PolicyNames() { return {"bot", "random", "idle"}; }
    const char* policyName() const { return policy_->name(); }

    // Plays game `index` (seed = options.seed + index) to its results, or until it is cut.
    // False when a rule was broken or the game got stuck; failure() then says why.
    bool PlayGame(int index, GameReport& report);
    const char* failure() const { return failure_; }

  private:
    // One frame: the policy acts (during play), the scene steps, the rules are checked.
    bool Frame(int index, bool acting, bool allocationsForbidden);
    bool Fail(int index, const char* format, ...) __attribute__((format(printf, 3, 4)));
    double Elapsed() const;

    const AutoplayOptions& options_;
    eng::Scene scene_;
    content::SceneRefs refs_;
    std::unique_ptr<PlayerHands> hands_;
    std::unique_ptr<PlayPolicy> policy_;
    GameOverRecorder recorder_;
    InvariantChecker checker_;
    std::int64_t frames_ = 0;     // frames of the current game
    double startRealtime_ = 0.0;  // real time at the start of the current game
    char failure_[384] = {};
};
