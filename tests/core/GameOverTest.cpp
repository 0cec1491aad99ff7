/*
 * Checks what the end of a game produces: result texts, currency, new bests, leaderboard scores
 * and one achievement. A test starts play, sets the statistics directly or through the game's own
 * calls, ends the game and runs on until the hub has recorded the results. The assertions then
 * read that record, the scene's singletons and the reports held by the connected service. Ending a
 * game leaves time at a quarter speed, so a test that plays again first resets the game and
 * restores the time scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GameFixture.h"
#include "audio/GlobalAudioManager.h"
#include "content/GameServiceIds.h"
#include "core/CachedStrings.h"
#include "platform/ui/Text.h"
#include "results/ScoreListener.h"
#include "services/HiscoresManager.h"
#include "tests/services/ServiceFixture.h"

namespace {

using testing_game::GameFixture;

class GameOverTest : public GameFixture {
  protected:
    // Plays a game, sets its statistics as the game would have made them, and ends it.
    void EndGameWith(float seconds, int kills, int streaks) {
        // A fatal assertion in a helper returns only from that helper, so callers wrap this method
        // in the same macro; otherwise they would go on to read results that never came.
        ASSERT_NO_FATAL_FAILURE(StartPlaying());
        // No frame runs between these writes and GameOver, so the clock cannot add to the seconds
        // given, which matters for a case like 49.99.
        game->timeSurvived = seconds;
        game->enemiesKilled = kills;
        game->killStreaksEarned = streaks;
        game->GameOver();
        ASSERT_NO_FATAL_FAILURE(RunUntilResults());
    }
    // Needs at least one finished game, since back() on an empty vector is undefined. After
    // several games it gives the latest.
    const testing_game::HubRecorder::Results& Results() const { return hub.gameOvers.back(); }
    // The scores reported to one leaderboard, once the service has answered.
    std::vector<std::int64_t> Reported(std::string_view leaderboard) {
        backend.RunFrames(1);
        std::vector<std::int64_t> scores;
        for (const eng::ServiceRecords::Report& r : online.service.records().latest)
            if (r.Leaderboard() == leaderboard) scores.push_back(r.score);
        return scores;
    }

    // Built on the base fixture's scene, so it exists before the test body starts and is destroyed
    // before that scene.
    testing_game::ConnectedService online{scene};
};

struct RewardCase {
    float seconds;
    int kills;
    int streaks;
    int reward;
};

class RewardTest : public GameOverTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, CurrencyEarned) {
    const RewardCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(EndGameWith(c.seconds, c.kills, c.streaks));
    EXPECT_EQ(Results().reward, c.reward);
}

// The second case gives half the seconds (62.95), a tenth of the kills (5.7) and five per streak
// (15), with fractions dropped: 62 + 5 + 15 = 82. By the same sums the third would reach 200 + 51
// + 70 = 321, but the caps hold it to 250. At 49.99 seconds kills and streaks earn nothing either.
INSTANTIATE_TEST_SUITE_P(Examples, RewardTest,
                         ::testing::Values(RewardCase{45.0f, 300, 10, 0},     // too short
                                           RewardCase{125.9f, 57, 3, 82},     // 62 + 5 + 15
                                           RewardCase{400.0f, 512, 14, 250},  // every part capped
                                           RewardCase{50.0f, 0, 0, 25},       // just long enough
                                           RewardCase{49.99f, 99, 9, 0}));

TEST_F(GameOverTest, ResultsTextsInOrderAfterTheMusicHasWoundDown) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    GameEvents::UpdateTheScore(12340);
    // 83.456 seconds is 1 minute, 23 seconds and 45 whole hundredths; the text cuts the rest off
    // instead of rounding to 46.
    game->timeSurvived = 83.456f;
    game->enemiesKilled = 42;
    game->oneShotKillCount = 7;
    game->lastDitchKillCount = 3;
    game->killStreaksEarned = 2;
    game->failReasonString = CachedStrings::containmentBreach;
    const double realStart = eng::Time::realtimeSinceStartup();
    GameEvents::ContainmentBreach();
    // Checked before another frame runs, so the slowdown and the hiding of the UI must happen
    // inside the event call itself.
    EXPECT_EQ(eng::Time::timeScale(), 0.25f);
    EXPECT_EQ(hub.hideUi.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(RunUntilResults());

    const auto& r = Results();
    EXPECT_EQ(r.reason, "An entity escaped into the wild");
    EXPECT_EQ(r.time, "01:23:45");
    EXPECT_EQ(r.score, std::to_string(ScoreListener::_scoreListener->score));
    EXPECT_EQ(r.kills, "42");
    EXPECT_EQ(r.oneShots, "7");
    EXPECT_EQ(r.closeCalls, "3");
    EXPECT_EQ(r.accuracy, "0.00%");
    EXPECT_EQ(r.killstreaks, "2");
    // The bend (1 s) and its pause (0.25 s) run in game time at a quarter speed.
    EXPECT_GT(r.realTime - realStart, 4.9);
    // The HUD hides just before the results go out.
    EXPECT_EQ(hub.hudStates.back(), false);
    EXPECT_EQ(hub.order[hub.order.size() - 2], "OnSetHudState");
    EXPECT_EQ(hub.order.back(), "OnGameOver");

    // The game-over music follows 0.1 s of game time later; time stays slowed down.
    backend.RunSeconds(0.5);
    // At a quarter speed the 0.1 s lasts 0.4 s, which the half second just run covers.
    const GlobalAudioManager& audio = *GlobalAudioManager::_globalAudioManager;
    EXPECT_EQ(audio.musicAudioSource->clip, audio.gameOverMusic);
    EXPECT_TRUE(audio.musicAudioSource->isPlaying());
    EXPECT_EQ(eng::Time::timeScale(), 0.25f);
}

// An empty posted list means that no report may reach the accuracy leaderboard, which differs from
// a report of zero.
struct AccuracyCase {
    int shots;
    int hits;
    const char* text;
    bool badge;
    std::vector<std::int64_t> posted;  // to the accuracy leaderboard, in hundredths of a per cent
};

class AccuracyTest : public GameOverTest, public ::testing::WithParamInterface<AccuracyCase> {};

TEST_P(AccuracyTest, CountsFromFiftyShots) {
    const AccuracyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    for (int i = 0; i < c.shots; ++i) game->BulletFired();
    for (int i = 0; i < c.hits; ++i) game->EnemyHit();
    game->GameOver();
    ASSERT_NO_FATAL_FAILURE(RunUntilResults());
    EXPECT_EQ(Results().accuracy, c.text);
    const bool badge =
        std::find(hub.achievements.begin(), hub.achievements.end(), 4) != hub.achievements.end();
    EXPECT_EQ(badge, c.badge);
    EXPECT_EQ(Reported(content::kServiceLeaderboards[4].id), c.posted);
}

// 49 hits from 49 shots still show 0.00%, because the count is one short. At 50 shots, 40 hits
// make 80% and earn the badge while 39 make 78% and do not; 341 of 400 is 85.25%, posted as 8525.
INSTANTIATE_TEST_SUITE_P(Shots, AccuracyTest,
                         ::testing::Values(AccuracyCase{49, 49, "0.00%", false, {}},
                                           AccuracyCase{50, 40, "80.00%", true, {8000}},
                                           AccuracyCase{50, 39, "78.00%", false, {7800}},
                                           AccuracyCase{400, 341, "85.25%", true, {8525}}));

// Under 50 shots the accuracy is not this game's figure, whatever the field holds: nothing goes
// to its leaderboard, while the other boards get their reports.
TEST_F(GameOverTest, UnderFiftyShotsNothingIsPostedToTheAccuracyLeaderboard) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    for (int i = 0; i < 49; ++i) game->BulletFired();
    for (int i = 0; i < 45; ++i) game->EnemyHit();
    game->enemiesKilled = 12;
    // Written after the shots and hits, so a plausible figure is in the field when the game ends.
    game->accuracy = 91.5f;
    game->GameOver();
    ASSERT_NO_FATAL_FAILURE(RunUntilResults());
    EXPECT_EQ(Reported(content::kServiceLeaderboards[4].id), std::vector<std::int64_t>{});
    // The kills report shows that the service did answer, so the empty list above is a real
    // absence.
    EXPECT_EQ(Reported(content::kServiceLeaderboards[1].id), std::vector<std::int64_t>{12});
}

TEST_F(GameOverTest, OnlyStrictlyGreaterValuesAreNewBests) {
    HiscoresManager& hiscores = *HiscoresManager::_hiscoresManager;
    eng::Text& killsText = scene.CreateObject("Test Best Kills").AddComponent<eng::Text>();
    eng::Text& timeText = scene.CreateObject("Test Best Time").AddComponent<eng::Text>();
    hiscores.killsText = &killsText;
    hiscores.timeText = &timeText;
    hiscores.currentBestKills = 57.0f;
    hiscores.currentBestTime = 3000.0f;
    killsText.SetText("57");
    timeText.SetText("50:00:00");

    // 61 minutes: the text leaves out the hour, the best compares the whole time.
    ASSERT_NO_FATAL_FAILURE(EndGameWith(3660.0f, 57, 0));
    // Compared as texts, 01:00:00 would lose to the old 50:00:00; as seconds, 3660 beats 3000.
    EXPECT_EQ(Results().time, "01:00:00");
    EXPECT_EQ(hiscores.currentBestTime, 3660.0f);
    EXPECT_EQ(timeText.text(), "01:00:00");
    EXPECT_EQ(hiscores.currentBestKills, 57.0f);
    // Still the revision left by the SetText above: a tie at 57 does not touch the text.
    EXPECT_EQ(killsText.revision(), 1u);

    GameEvents::ResetTheGame();
    eng::Time::SetTimeScale(1.0f);
    // Each best is judged by itself: 58 kills beat 57 while 60 seconds leave the longer time
    // standing.
    ASSERT_NO_FATAL_FAILURE(EndGameWith(60.0f, 58, 0));
    EXPECT_EQ(hiscores.currentBestKills, 58.0f);
    EXPECT_EQ(killsText.text(), "58");
    EXPECT_EQ(hiscores.currentBestTime, 3660.0f);
}

TEST_F(GameOverTest, AGameEndsOnlyOnce) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    game->failReasonString = CachedStrings::containmentBreach;
    GameEvents::ContainmentBreach();
    GameEvents::ContainmentBreach();
    game->playerHealthStatus = 0;
    GameEvents::CausePlayerDamage(0, CachedStrings::playerHitAnimString);
    game->GameOver();
    // Well past the 5 s or so of the wind-down, so a second ending set off by the repeats would
    // have been recorded by now.
    backend.RunSeconds(12.0);
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(hub.gameOvers[0].reason, "An entity escaped into the wild");
    EXPECT_EQ(hub.hideUi.size(), 1u);
}

TEST_F(GameOverTest, ASecondGameAfterTheResetPlaysFromTheStart) {
    ASSERT_NO_FATAL_FAILURE(EndGameWith(70.0f, 12, 1));
    eng::Time::SetTimeScale(1.0f);  // the game-over screen's part before it resets
    GameEvents::ResetTheGame();
    EXPECT_EQ(ScoreListener::_scoreListener->score, 0);
    hub.difficulty.clear();
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    const double begin = hub.beginGameplay.back();
    backend.RunSeconds(14.0);
    ASSERT_EQ(hub.difficulty.size(), 1u);
    EXPECT_NEAR(hub.difficulty[0] - begin, 13.0, 0.1);
    // Had the first game's 70 seconds carried over, this would be far above 15.
    EXPECT_LT(game->timeSurvived, 15.0f);
}

}  // namespace
