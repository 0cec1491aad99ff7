#pragma once

#include <cstdint>

#include "content/SceneRefs.h"
#include "platform/core/Scene.h"
#include "tools/autoplay/AutoplayOptions.h"
#include "tools/autoplay/GameOverRecorder.h"
#include "tools/autoplay/GameReport.h"
#include "tools/autoplay/InvariantChecker.h"

class PlayPolicy;

// Plays games one after another in one scene on the headless backend, as a player would:
// the policy works the controls, the game runs its course, and between games the scene goes
// back to its default state the way the game-over screen takes it there (time scale 1, reset,
// start).
class Autoplayer {
  public:
    // Builds the scene with the run's first seed and lets the launch sequence play out.
    Autoplayer(const AutoplayOptions& options, PlayPolicy& policy);

    // Plays game `index` (seed = options.seed + index) to its results, or until it is cut.
    // False when a rule was broken or the game got stuck; failure() then says why.
    bool PlayGame(int index, GameReport& report);
    const char* failure() const { return failure_; }

    const content::SceneRefs& refs() const { return refs_; }

  private:
    // One frame: the policy acts (during play), the scene steps, the rules are checked.
    bool Frame(int index, bool acting, bool allocationsForbidden);
    bool Fail(int index, const char* format, ...) __attribute__((format(printf, 3, 4)));
    double Elapsed() const;

    const AutoplayOptions& options_;
    PlayPolicy& policy_;
    eng::Scene scene_;
    content::SceneRefs refs_;
    GameOverRecorder recorder_;
    InvariantChecker checker_;
    std::int64_t frames_ = 0;     // frames of the current game
    double startRealtime_ = 0.0;  // real time at the start of the current game
    char failure_[384] = {};
};
