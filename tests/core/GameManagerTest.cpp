/*
 * Drives the real scene frame by frame and checks the game loop: intro, difficulty, scoring,
 * clock, streaks, damage, cooldowns and reset. Tests act through hub events or direct calls on the
 * game manager, let the backend run, then compare the manager's state, the widgets and what the
 * hub recorder heard. Most timings are counted from the start of play, so a test that needs a
 * running game calls StartPlaying first. With the spawners switched off by the fixture, kills and
 * blows come from the tests alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameFixture.h"
#include "audio/GlobalAudioManager.h"
#include "core/CachedStrings.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/testing/CountingAllocator.h"
#include "platform/ui/Text.h"
#include "ui/MainMenuOptions.h"

namespace {

using testing_game::GameFixture;

// The test framework builds a new fixture for each test, so scene, recorder and manager start
// afresh and no test relies on another having run.
class GameLoopTest : public GameFixture {};

// Calls the start event itself instead of StartPlaying, which would run past the camera switch.
// The checks at 2.45 s and 2.55 s bracket the switch at 2.5 s; the last run ends at 6.15 s, just
// after play begins.
TEST_F(GameLoopTest, IntroSwitchesCameraAtTwoAndAHalfSecondsAndPlayBeginsAtSix) {
    const double start = eng::Time::time();
    GameEvents::StartTheGame();
    backend.RunSeconds(2.45);
    EXPECT_TRUE(refs.homeMenuCm->enabled());
    EXPECT_FALSE(refs.mainCamCm->enabled());
    backend.RunSeconds(0.1);
    EXPECT_FALSE(refs.homeMenuCm->enabled());
    EXPECT_TRUE(refs.mainCamCm->enabled());
    EXPECT_FALSE(game->gameBeingPlayed);
    EXPECT_TRUE(hub.beginGameplay.empty());

    backend.RunSeconds(3.6);
    ASSERT_EQ(hub.beginGameplay.size(), 1u);
    EXPECT_NEAR(hub.beginGameplay[0] - start, 6.0, 2 * kFrame);
    EXPECT_TRUE(game->gameBeingPlayed);
    // The HUD shows just before play begins.
    ASSERT_EQ(hub.hudStates, std::vector<bool>{true});
    // The recorder notes only some events in this list, and score updates are not among them. The
    // last entry is the start of play, so the one before it must be the HUD.
    EXPECT_EQ(hub.order[hub.order.size() - 2], "OnSetHudState");
    // The chosen mood plays.
    const GlobalAudioManager& audio = *GlobalAudioManager::_globalAudioManager;
    EXPECT_EQ(audio.musicAudioSource->clip, audio.inGameMusic[game->musicMoodChoice]);
    EXPECT_TRUE(audio.musicAudioSource->isPlaying());
}

TEST_F(GameLoopTest, DifficultyStepsIntervalsAndTheEnemyCap) {
    // An ASSERT inside a helper leaves only that helper. This wrapper stops the test as well, so
    // nothing below runs on a game that never began.
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    const double begin = hub.beginGameplay.at(0);
    backend.RunSeconds(106.0);

    // Running sums of the intervals below: 13, 13 + 12 = 25, 25 + 11 = 36 and so on. The sixteenth
    // falls right at the end of the run, so only fifteen are required and compared. The tolerance
    // of 0.35 s leaves room for a frame of delay at each step, 15/60 = 0.25 s in all.
    const double expected[] = {13, 25, 36, 46, 55, 63, 70, 76, 81, 85, 88, 92, 95, 99, 102, 106};
    ASSERT_GE(hub.difficulty.size(), 15u);
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_NEAR(hub.difficulty[i] - begin, expected[i], 0.35) << "step " << i + 1;

    // The interval in force at each step: down by one to 4, then 3 and 4 in turn.
    const float intervals[] = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 4, 3, 4, 3};
    // The cap before each step: up by one at every second step until it reaches 10.
    const int caps[] = {5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 10, 10, 10};
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(hub.intervalsAtStep[i], intervals[i]) << "step " << i + 1;
        EXPECT_EQ(hub.capsAtStep[i], caps[i]) << "step " << i + 1;
    }
    EXPECT_EQ(game->enemiesCap, 10);
    EXPECT_GE(game->timerDifficultyIncrements, 3.0f);
}

TEST_F(GameLoopTest, SpawnTimesAndScorePerSecondFollowTheStepsAndComeBackOnReset) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // The tenth step comes about 85 s into play; the limit is 100 s of frames. Stopping at the
    // step itself lets the values be read before the next one changes them.
    ASSERT_TRUE(backend.RunUntil([&] { return hub.difficulty.size() == 10; }, 100 * 60));
    // Down by 0.2 while the minimum is above 0.5: ten steps take it to about 0.4.
    EXPECT_NEAR(data->minTimeBetweenEnemySpawns, 0.4f, 1e-4f);
    // Ten steps of 0.2 from 3.2. The minimum goes from 2.4 to 0.6 in nine steps, still above 0.5,
    // so the tenth is taken as well.
    EXPECT_NEAR(data->maxTimeBetweenEnemySpawns, 1.2f, 1e-4f);
    EXPECT_EQ(data->scorePerSecond, 60);
    const float minAfterTen = data->minTimeBetweenEnemySpawns;
    ASSERT_TRUE(backend.RunUntil([&] { return hub.difficulty.size() == 11; }, 10 * 60));
    // Exact equality, because at about 0.4 the minimum is under the 0.5 limit and must not be
    // touched again. The score has no such limit here and goes on from 60 to 65.
    EXPECT_EQ(data->minTimeBetweenEnemySpawns, minAfterTen);
    EXPECT_EQ(data->scorePerSecond, 65);

    // Every second of play scored the value in force: 10 at first, 5 more per step.
    ASSERT_FALSE(hub.scores.empty());
    EXPECT_EQ(hub.scores.front(), 10);
    // Long enough for one more score tick, and too short for the next difficulty step, which is
    // about 4 s away.
    backend.RunSeconds(1.1);
    EXPECT_EQ(hub.scores.back(), 65);

    game->GameOver();
    GameEvents::ResetTheGame();
    // Compared exactly, unlike the stepped values above: adding ten steps back could leave a
    // rounding error, so the defaults themselves have to return.
    EXPECT_EQ(data->minTimeBetweenEnemySpawns, 2.4f);
    EXPECT_EQ(data->maxTimeBetweenEnemySpawns, 3.2f);
    EXPECT_EQ(data->scorePerSecond, 10);
    EXPECT_EQ(game->enemiesCap, 5);
    EXPECT_EQ(game->difficultyTimer, 13.0f);
    EXPECT_EQ(game->timerDifficultyIncrements, 13.0f);
    EXPECT_TRUE(refs.homeMenuCm->enabled());
    EXPECT_FALSE(refs.mainCamCm->enabled());
}

TEST_F(GameLoopTest, TenSecondsOfPlayWithNoKillsScoreExactlyTenTicks) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // Ticks come at whole seconds of play, so a window from 0.5 s to 10.5 s holds those at 1 to
    // 10, with half a second to spare at both ends.
    backend.RunSeconds(0.5);  // away from a tick; the first step (13 s) is still ahead
    const std::size_t before = hub.scores.size();
    backend.RunSeconds(10.0);
    const std::vector<int> ticks(hub.scores.begin() + static_cast<std::ptrdiff_t>(before),
                                 hub.scores.end());
    // Checks the count and every value at once. The parentheses matter: braces would make a list
    // of two numbers instead of ten equal ones.
    EXPECT_EQ(ticks, std::vector<int>(10, data->scorePerSecond));
}

struct ClockCase {
    float seconds;
    const char* mins;
    const char* secs;
    const char* hundredths;
};

TEST_F(GameLoopTest, ClockShowsMinutesSecondsAndHundredths) {
    // The time is rounded to whole milliseconds and then split, with hundredths cut off, not
    // rounded: 83.456 s is 83456 ms, or 1 min, 23 s and 456 ms, shown as 45. Minutes wrap at 60,
    // so 3660.5 s, which is 61 minutes, shows 01.
    const ClockCase cases[] = {
        {0.995f, "00", "00", "99"},   // never "100"
        {0.9996f, "00", "01", "00"},  // rounded to the nearest millisecond
        {83.456f, "01", "23", "45"}, {3599.99f, "59", "59", "99"},
        {3600.0f, "00", "00", "00"},  // hours are not shown
        {3660.5f, "01", "00", "50"},
    };
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    backend.SetDelta(0.0f);  // frames that add no time: the clock shows the value set
    for (const ClockCase& c : cases) {
        game->timeSurvived = c.seconds;
        backend.RunFrames(1);
        EXPECT_EQ(refs.minsText->text(), c.mins) << c.seconds;
        EXPECT_EQ(refs.secsText->text(), c.secs) << c.seconds;
        EXPECT_EQ(refs.milisecsText->text(), c.hundredths) << c.seconds;
    }
}

TEST_F(GameLoopTest, ClockRollsOverAfterAnHourAndWritesOnlyChangedParts) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    game->timeSurvived = 3599.5f;
    backend.RunFrames(1);
    EXPECT_EQ(refs.minsText->text(), "59");
    // One frame has already been added to 3599.5, so this ends near 3600.52 s, past the hour.
    backend.RunSeconds(1.0);
    EXPECT_EQ(refs.minsText->text(), "00");
    EXPECT_EQ(refs.secsText->text(), "00");

    // Over 2.5 s from x.52 s the minutes stay, the seconds change three times, the hundredths
    // every frame.
    const unsigned mins = refs.minsText->revision();
    const unsigned secs = refs.secsText->revision();
    const unsigned hundredths = refs.milisecsText->revision();
    backend.RunFrames(150);
    EXPECT_EQ(refs.minsText->revision(), mins);
    // From about 0.52 s to 3.02 s the seconds turn to 01, 02 and 03. A frame adds some 16.7 ms,
    // more than a hundredth, so the hundredths differ on every one of the 150 frames.
    EXPECT_EQ(refs.secsText->revision(), secs + 3);
    EXPECT_EQ(refs.milisecsText->revision(), hundredths + 150);
}

TEST_F(GameLoopTest, FiveQuickKillsMakeAStreakAndAPauseEndsTheCount) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    const int streakShout = data->streakShoutParam;
    // The five kills span 6 s, far more than one window, so the streak is only reached if every
    // kill starts the window again.
    for (int kill = 0; kill < 5; ++kill) {
        game->EnemyKilled(false, false);
        backend.RunSeconds(1.5);  // within the 1.75 s window
    }
    EXPECT_EQ(game->killStreaksEarned, 1);
    EXPECT_EQ(hub.announcements, std::vector<int>{streakShout});
    // Only 1.5 s have passed since the fifth kill, so this zero comes from the completed streak
    // and not from the window running out.
    EXPECT_EQ(game->killsWithinComboWindow, 0);
    game->EnemyKilled(false, false);
    EXPECT_EQ(game->killsWithinComboWindow, 1);

    // Three more, then a pause of the whole window (to the frame that completes it): the
    // count starts again and the next kill is the first of a new count.
    for (int kill = 0; kill < 3; ++kill) {
        backend.RunSeconds(1.7);
        // The first argument marks a one-shot kill and the second a close call, which gives the
        // totals of 3 and 1 checked at the end.
        game->EnemyKilled(true, kill == 0);
    }
    EXPECT_EQ(game->killsWithinComboWindow, 4);
    backend.RunSeconds(1.75);
    backend.RunFrames(1);
    EXPECT_EQ(game->killsWithinComboWindow, 0);
    game->EnemyKilled(false, false);
    EXPECT_EQ(game->killsWithinComboWindow, 1);
    EXPECT_EQ(game->killStreaksEarned, 1);
    EXPECT_EQ(hub.announcements.size(), 1u);

    // Five for the streak, one after it, three more and one after the pause.
    EXPECT_EQ(game->enemiesKilled, 10);
    EXPECT_EQ(game->oneShotKillCount, 3);
    EXPECT_EQ(game->lastDitchKillCount, 1);
    EXPECT_EQ(refs.killCountText->text(), "10");
}

TEST_F(GameLoopTest, BadgesForKillsOneShotsCloseCallsAndStreaks) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // Puts the counters one short of their benchmarks, so a single kill crosses them together.
    // Close calls start two short and need the second kill.
    game->enemiesKilled = game->killsBenchmark - 1;
    game->oneShotKillCount = game->oneShotsBenchmark - 1;
    game->lastDitchKillCount = game->lastDitchBenchmarks - 2;
    game->killStreaksEarned = game->killStreaksBenchmark - 1;
    game->killsWithinComboWindow = game->killStreakTarget - 1;
    game->EnemyKilled(true, true);
    // The streak badge (5), then kills (1) and one-shot kills (2); close calls need one more.
    EXPECT_EQ(hub.achievements, (std::vector<int>{5, 1, 2}));
    game->EnemyKilled(false, true);
    // Badges 1 and 2 are raised again: the totals are tested after every kill and count at or
    // above the benchmark, even when this kill was no one-shot. The streak badge is not repeated,
    // as the second kill completes no streak.
    EXPECT_EQ(hub.achievements, (std::vector<int>{5, 1, 2, 1, 2, 3}));
}

TEST_F(GameLoopTest, InvincibleHitsChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // Set by hand with no frame run afterwards, so the protection cannot expire before the blow.
    // Health 0 would make that blow deadly if it counted.
    game->playerIsInvincible = true;
    game->playerHealthStatus = 0;
    const auto serial = playerSource->playSerial();
    GameEvents::CausePlayerDamage(0, CachedStrings::playerHitAnimString);
    EXPECT_TRUE(game->gameBeingPlayed);
    EXPECT_EQ(playerSource->playSerial(), serial);
    EXPECT_TRUE(hub.gameOvers.empty());
}

TEST_F(GameLoopTest, TheThirdHitKillsThePlayer) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    const eng::AudioClip* hurt = &eng::AudioLibrary::Get("sfx.player.hurt");
    for (int hit = 0; hit < 2; ++hit) {
        StrikePlayer();
        EXPECT_EQ(playerSource->clip, hurt);
        EXPECT_TRUE(game->gameBeingPlayed);
        // StrikePlayer does nothing while the player is protected. Without this wait the next
        // strike would be lost, and the health would not go from 3 to 2 to 1 to 0.
        ASSERT_NO_FATAL_FAILURE(WaitOutInvincibility());
    }
    // Drops what was heard earlier, so the comparison below sees only what the deadly blow raises.
    hub.killPlayer.clear();
    StrikePlayer();
    EXPECT_FALSE(game->gameBeingPlayed);
    EXPECT_EQ(game->failReasonString, "You were killed by an entity");
    EXPECT_EQ(playerSource->clip, &eng::AudioLibrary::Get("sfx.player.death"));
    EXPECT_EQ(hub.killPlayer, (std::vector<std::pair<std::string, bool>>{{"playerDied", true}}));
    EXPECT_EQ(eng::Time::timeScale(), 0.25f);
    ASSERT_NO_FATAL_FAILURE(RunUntilResults());
    EXPECT_EQ(hub.gameOvers[0].reason, "You were killed by an entity");
}

TEST_F(GameLoopTest, WithTheExtraLifeTheFourthHitKills) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    IAPsEvents::ExtraLifeInUse();
    // The three default lives plus one, so three blows leave one life and the fourth takes it.
    EXPECT_EQ(game->playerHealthStatus, 4);
    for (int hit = 0; hit < 3; ++hit) {
        StrikePlayer();
        ASSERT_NO_FATAL_FAILURE(WaitOutInvincibility());
    }
    EXPECT_TRUE(game->gameBeingPlayed);
    StrikePlayer();
    EXPECT_FALSE(game->gameBeingPlayed);
}

TEST_F(GameLoopTest, DamageOutsideAGameOnlyPlaysTheHurtSound) {
    // The same deadly value as in play, but no game has been started. The hurt clip must play
    // exactly once, and neither slow motion nor results may follow.
    game->playerHealthStatus = 0;
    const auto serial = playerSource->playSerial();
    GameEvents::CausePlayerDamage(0, CachedStrings::playerHitAnimString);
    EXPECT_EQ(playerSource->playSerial(), serial + 1);
    EXPECT_EQ(playerSource->clip, &eng::AudioLibrary::Get("sfx.player.hurt"));
    EXPECT_TRUE(game->failReasonString.empty());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    backend.RunSeconds(8.0);
    EXPECT_TRUE(hub.gameOvers.empty());
}

TEST_F(GameLoopTest, WallCrackCooldownLastsThreeSecondsAndEndsWithTheGame) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    game->WallCrackCooldown();
    EXPECT_TRUE(game->wallCrackInvulnerable);
    backend.RunSeconds(2.0);
    // If this call restarted the cooldown it would last until 5 s. The check at 3.1 s therefore
    // fails unless the first one runs on undisturbed.
    game->WallCrackCooldown();  // does not start a second one
    backend.RunSeconds(1.1);
    EXPECT_FALSE(game->wallCrackInvulnerable);

    game->WallCrackCooldown();
    // About 0.17 s into a new cooldown of 3 s, so only the end of the game can clear the flag by
    // the next frame.
    backend.RunFrames(10);
    game->GameOver();
    backend.RunFrames(1);
    EXPECT_FALSE(game->wallCrackInvulnerable);
}

TEST_F(GameLoopTest, GrenadeFlagsAndIndicator) {
    eng::GameObject& indicator = scene.CreateObject("Test Grenade Indicator");
    // The manager shows and hides the indicator through this shared transform by scaling it to 1
    // or 0, so the test can read the result from its own object.
    data->grenadeUiTransform = &indicator.transform();
    game->GotGrenade();
    EXPECT_TRUE(game->hasGrenade);
    EXPECT_EQ(indicator.transform().localScale(), 1.0f);
    game->UsedGrenade();
    EXPECT_FALSE(game->hasGrenade);
    EXPECT_TRUE(game->throwingGrenade);
    EXPECT_EQ(indicator.transform().localScale(), 0.0f);
    // Takes a grenade again so that the reset has a flag and a visible indicator to clear.
    game->GotGrenade();
    GameEvents::ResetTheGame();
    EXPECT_FALSE(game->hasGrenade);
    EXPECT_FALSE(game->throwingGrenade);
    EXPECT_EQ(indicator.transform().localScale(), 0.0f);
}

TEST_F(GameLoopTest, MusicMoodWrapsBothWays) {
    eng::Text& moodText = scene.CreateObject("Test Mood").AddComponent<eng::Text>();
    MainMenuOptions::_mainMenuOptions->musicMoodText = &moodText;
    // The last of the fourteen moods, numbered 0 to 13: one up wraps to 0, and one down from there
    // wraps back to 13.
    game->musicMoodChoice = 13;
    game->IncreaseMusicMoodChoice();
    EXPECT_EQ(game->musicMoodChoice, 0);
    EXPECT_EQ(moodText.text(), "Regular");
    game->DecreaseMusicMoodChoice();
    EXPECT_EQ(game->musicMoodChoice, 13);
    EXPECT_EQ(moodText.text(), "Kickin It");
    game->musicMoodChoice = 3;
    // Writes the name for the mood already chosen, here number 3, without stepping it.
    game->LoadMusicMoodChoice();
    EXPECT_EQ(moodText.text(), "80's Cool");
}

TEST_F(GameLoopTest, ResetReturnsEveryGameValueToItsDefault) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // Two difficulty steps, at 13 s and 25 s, raise the enemy cap to 6, so finding 5 after the
    // reset proves something.
    backend.RunSeconds(30.0);
    for (int i = 0; i < 7; ++i) game->EnemyKilled(true, true);
    game->BulletFired();
    game->EnemyHit();
    StrikePlayer();
    // With no creatures about, nothing would move these two counters, so they are set by hand to
    // differ from their defaults.
    game->wallCrackStatus = 2;
    game->enemiesSpawned = 4;
    game->GameOver();
    ASSERT_NO_FATAL_FAILURE(RunUntilResults());
    // Cleared after the game has ended, so both lists hold only what the reset itself raises.
    hub.killPlayer.clear();
    hub.reloadButton.clear();

    GameEvents::ResetTheGame();
    EXPECT_FALSE(game->gameBeingPlayed);
    EXPECT_EQ(game->timeSurvived, 0.0f);
    EXPECT_EQ(game->playerHealthStatus, 3);
    EXPECT_EQ(game->enemiesKilled, 0);
    EXPECT_EQ(game->oneShotKillCount, 0);
    EXPECT_EQ(game->lastDitchKillCount, 0);
    EXPECT_EQ(game->killStreaksEarned, 0);
    EXPECT_EQ(game->bulletsFired, 0);
    EXPECT_EQ(game->enemiesHit, 0);
    EXPECT_EQ(game->accuracy, 0.0f);
    EXPECT_EQ(game->wallCrackStatus, 0);
    EXPECT_EQ(game->enemiesSpawned, 0);
    EXPECT_EQ(game->enemiesCap, 5);
    EXPECT_EQ(game->killStreakTimer, 1.75f);
    EXPECT_EQ(refs.minsText->text(), "00");
    EXPECT_EQ(refs.secsText->text(), "00");
    EXPECT_EQ(refs.milisecsText->text(), "00");
    EXPECT_EQ(refs.killCountText->text(), "0");
    // The grenade button's own reset allows the reload button too.
    ASSERT_FALSE(hub.reloadButton.empty());
    EXPECT_EQ(std::count(hub.reloadButton.begin(), hub.reloadButton.end(), false), 0);
    EXPECT_EQ(hub.killPlayer, (std::vector<std::pair<std::string, bool>>{{"playerDied", false}}));
}

TEST_F(GameLoopTest, ASecondGameManagerRemovesItself) {
    // Taken before the second manager exists. An equal count at the end shows that it left no
    // listener behind, which would make each start be handled twice.
    const int listeners = GameEvents::OnStartGame.SubscriberCount();
    eng::GameObject& extra = scene.CreateObject("Second Game Manager");
    extra.AddComponent<GameManager>();
    // Waking the scene again lets the new component find that a manager already exists; the frame
    // after it comes before the object is looked up.
    scene.Wake();
    backend.RunFrames(1);
    EXPECT_EQ(GameManager::_gameManager, game);
    EXPECT_EQ(scene.Find("Second Game Manager"), nullptr);
    EXPECT_EQ(GameEvents::OnStartGame.SubscriberCount(), listeners);
}

TEST_F(GameLoopTest, FramesOfPlayAllocateNothing) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    backend.RunSeconds(8.0);  // the first difficulty step falls within the measured frames
    // The recorder reserved its lists beforehand, so its own listening does not show up in the
    // count.
    const auto mark = eng::CountingAllocator::Mark();
    for (int second = 0; second < 10; ++second) {
        game->BulletFired();
        game->EnemyHit();
        // Kills a second apart stay within the 1.75 s window, so two streaks complete on the way
        // and their announcements are measured too.
        game->EnemyKilled(second % 2 == 0, second % 3 == 0);
        backend.RunFrames(60);
    }
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    EXPECT_GE(hub.difficulty.size(), 1u);  // a difficulty step fell within the frames
}

}  // namespace
