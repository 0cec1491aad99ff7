/*
 * Copies a game's results into a report at the moment the game-over event is raised, while the
 * live counters still hold that game's values. The subscription lasts as long as the object, and
 * received_ tells the caller that a report has arrived since the last Clear.
 */
#include "tools/autoplay/GameOverRecorder.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "results/ScoreListener.h"

namespace {

// Longer than any fail reason, so that taking one never allocates.
constexpr std::size_t kReasonCapacity = 128;

}  // namespace

GameOverRecorder::GameOverRecorder() {
    report_.failReason.reserve(kReasonCapacity);
    GameEvents::OnGameOver.Subscribe<&GameOverRecorder::OnGameOver>(this);
}

GameOverRecorder::~GameOverRecorder() {
    GameEvents::OnGameOver.Unsubscribe<&GameOverRecorder::OnGameOver>(this);
}

void GameOverRecorder::TakeCounters(GameReport& report) {
    // Without a GameManager these fields keep what the report held before, whereas the score below
    // falls back to 0.
    if (const GameManager* game = GameManager::_gameManager) {
        report.timeSurvived = game->timeSurvived;
        report.kills = game->enemiesKilled;
        report.oneShots = game->oneShotKillCount;
        report.closeCalls = game->lastDitchKillCount;
        report.accuracy = game->accuracy;
        report.killstreaks = game->killStreaksEarned;
    }
    report.score = ScoreListener::_scoreListener ? ScoreListener::_scoreListener->score : 0;
}

void GameOverRecorder::OnGameOver(std::string_view reason, std::string_view, std::string_view,
                                  std::string_view, std::string_view, std::string_view,
                                  std::string_view, std::string_view, int reward) {
    TakeCounters(report_);
    report_.reward = reward;
    // The view is copied into the string's reserved buffer, so the report does not depend on the
    // event's text afterwards.
    report_.failReason.assign(reason);
    received_ = true;
}
