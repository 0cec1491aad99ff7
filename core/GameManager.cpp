/*
 * Runs one game from intro to results and holds its counters, timers and flags. The start event
 * plays the intro, which raises gameBeingPlayed and launches the per-frame timer loop; lowering
 * that shared flag ends the loop. Kills, shots and blows reported during play feed the counters,
 * which are checked against badge thresholds or kept for the results. A killing blow or an escaped
 * enemy leads to GameOver, whose routines format the results, compare them with the stored bests,
 * announce them and ask for a save. ResetToDefaultState has to run between games, since neither
 * the intro nor GameOver clears the kill and shot counters.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "audio/GlobalAudioManager.h"
#include "audio/UiSoundsManager.h"
#include "core/CachedDigitsAllocator.h"
#include "core/CachedStrings.h"
#include "core/GameEvents.h"
#include "core/GlobalData.h"
#include "economy/IAPsEvents.h"
#include "persistence/SaveGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "player/PlayerAudioController.h"
#include "results/ScoreListener.h"
#include "scene/IntroManager.h"
#include "services/AchivementsManager.h"
#include "services/GooglePlayLeaderboards.h"
#include "services/HiscoresManager.h"
#include "ui/MainMenuOptions.h"
#include "ui/PauseGame.h"

namespace {

// From the camera switch to the start of play.
constexpr float kIntroToGameplay = 3.5f;
constexpr float kScoreTickInterval = 1.0f;
// Sizes both tables in CheckHiscores and bounds its index, so a new statistic means raising this
// and extending both tables in the same order.
constexpr int kHiscoreCount = 7;

// The indicator is hidden by scaling it to 0 and shown again at 1. Without the shared data or the
// transform nothing happens.
void ScaleGrenadeIndicator(float scale) {
    GlobalData* globalData = GlobalData::_globalData;
    if (globalData && globalData->grenadeUiTransform)
        globalData->grenadeUiTransform->SetLocalScale(scale);
}

void ShowNumber(eng::Text* text, int value) {
    if (!text) return;
    // Sixteen bytes hold any 32-bit int: the longest, -2147483648, takes 11 characters and the
    // terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    text->SetText(digits);
}

// Takes a pointer to the id member rather than the id itself, so the id is read only after the
// manager is known to exist. Callers can then name a badge without a null check of their own.
void UnlockAchievementIfSet(int AchivementsManager::*id) {
    if (AchivementsManager* badges = AchivementsManager::_achievementsManager)
        GameEvents::UnlockAchievement(badges->*id);
}

}  // namespace

// An instance that fails to claim the shared slot returns before the reset, so it neither writes
// to the widgets nor raises the events that ResetToDefaultState raises.
void GameManager::Awake() {
    if (!eng::ClaimSingleton(_gameManager, this)) return;
    ResetToDefaultState();
}

// Each subscription here needs its twin in OnDisable with the same handler and the same object;
// one left behind would keep the hub pointing at a disabled or destroyed manager.
void GameManager::OnEnable() {
    GameEvents::OnStartGame.Subscribe<&GameManager::BeginGame>(this);
    GameEvents::OnDamagePlayer.Subscribe<&GameManager::DamageThePlayer>(this);
    GameEvents::OnEnemyEscaped.Subscribe<&GameManager::GameOver>(this);
    GameEvents::OnResetEverything.Subscribe<&GameManager::ResetToDefaultState>(this);
    IAPsEvents::OnUseExtraLife.Subscribe<&GameManager::IncreasePlayerHealth>(this);
}

void GameManager::OnDisable() {
    GameEvents::OnStartGame.Unsubscribe<&GameManager::BeginGame>(this);
    GameEvents::OnDamagePlayer.Unsubscribe<&GameManager::DamageThePlayer>(this);
    GameEvents::OnEnemyEscaped.Unsubscribe<&GameManager::GameOver>(this);
    GameEvents::OnResetEverything.Unsubscribe<&GameManager::ResetToDefaultState>(this);
    IAPsEvents::OnUseExtraLife.Unsubscribe<&GameManager::IncreasePlayerHealth>(this);
}

void GameManager::OnDestroy() {
    eng::ReleaseSingleton(_gameManager, this);
}

// Awake calls this and OnResetEverything repeats it. The values assigned here replace the initial
// ones in the header, so a new default for one of these fields must be changed in both places.
// musicMoodChoice and gameOversSinceLastAd are not touched and carry over from game to game.
void GameManager::ResetToDefaultState() {
    killsWithinComboWindow = 0;
    gameBeingPlayed = false;
    playerIsInvincible = false;
    killStreakTimer = killStreakComboWindow;
    hasGrenade = false;
    throwingGrenade = false;

    GameEvents::CanUseReloadButton(true);

    // The last-written values go to -1, which no clock part can equal, before the zeros are drawn.
    // They stay at -1 here because only WriteClockDigits stores them, so the first frame of the
    // timers hands over -1 again.
    lastMinsValue = -1;
    lastSecsValue = -1;
    lastMilisValue = -1;
    timeSurvived = 0.0f;
    minsElapsed = 0;
    secsElapsed = 0;
    milisecsElapsed = 0;
    CachedDigitsAllocator::DigitAllocator(lastMinsValue, minsElapsed, minsText);
    CachedDigitsAllocator::DigitAllocator(lastSecsValue, secsElapsed, secsText);
    CachedDigitsAllocator::DigitAllocator(lastMilisValue, milisecsElapsed, milisecsText);

    minBulletsFired = 50;
    difficultyTimer = 13.0f;
    timerDifficultyIncrements = 13.0f;
    enemyCapIncrements = 1;
    enemyIncrementTicker = 0;

    wallCrackStatus = 0;
    wallCrackInvulnerable = false;
    killStreaksEarned = 0;
    enemiesKilled = 0;
    oneShotKillCount = 0;
    lastDitchKillCount = 0;
    bulletsFired = 0;
    enemiesHit = 0;
    accuracy = 0.0f;
    playerHealthStatus = 3;
    enemiesSpawned = 0;
    enemiesCap = 5;
    maxEnemies = 10;

    ShowKillCount();

    // Sent with false here and with true by DamageThePlayer, so listeners get the opposite state
    // to the one sent with the killing blow.
    GameEvents::KillThePlayer(killPlayerAnimString, false);
}

void GameManager::BeginGame() {
    StartRoutine(GameIntro());
}

eng::Routine GameManager::GameIntro() {
    GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager;
    if (audio) audio->StopMusic();
    if (IntroManager* intro = IntroManager::_introManager)
        co_await intro->introDelay;
    else
        eng::Log::Warning("GameManager: no intro set piece; switching cameras at once");
    if (GlobalData::_globalData) GlobalData::_globalData->SetActiveCamera(1);
    co_await eng::WaitForSeconds{kIntroToGameplay};

    GameEvents::SetUiHudState(true);
    // Raised before RunGameTimers is started, because that loop ends at the first test that finds
    // the flag down. Listeners of BeginTheGameplay also find it already up.
    gameBeingPlayed = true;
    GameEvents::BeginTheGameplay();
    GameEvents::HiddenObjects(false);
    StartRoutine(RunGameTimers());
    if (audio) audio->SetAndPlayMusic(musicMoodChoice);
    co_await eng::NextFrame{};
}

// One pass per frame while the game is on. Each timer counts down by the frame time, acts at zero
// and is refilled with its full interval, so it fires at most once a frame and time past zero is
// dropped. With frames of 0.3 s, for example, the one-second score tick comes after four frames,
// at 1.2 s.
eng::Routine GameManager::RunGameTimers() {
    float scoreTickTimer = kScoreTickInterval;
    killsWithinComboWindow = 0;
    killStreakTimer = killStreakComboWindow;
    while (gameBeingPlayed) {
        const float delta = eng::Time::deltaTime();

        timeSurvived += delta;
        UpdateClock();

        if (difficultyTimer > 0.0f) difficultyTimer -= delta;
        if (difficultyTimer <= 0.0f) {
            GameEvents::DifficultyIncreaser();
            // The interval is tested before it is lowered: 4 is followed by 3, and 3 by 4.
            const float interval = timerDifficultyIncrements < timerDifficultyMinIncrements
                                       ? timerDifficultyMinIncrements
                                       : timerDifficultyIncrements - 1.0f;
            timerDifficultyIncrements = interval;
            difficultyTimer = interval;
            // The cap rises at every second step only. From the reset values it goes from 5 to 6
            // at the second step, about 13 + 12 = 25 s into play, and reaches maxEnemies, 10, at
            // the tenth step, after 13 + 12 + ... + 4 = 85 s.
            if (++enemyIncrementTicker >= 2) {
                if (enemiesCap < maxEnemies)
                    enemiesCap += enemyCapIncrements;
                else
                    enemiesCap = maxEnemies;
                enemyIncrementTicker = 0;
            }
        }

        if (scoreTickTimer > 0.0f) scoreTickTimer -= delta;
        if (scoreTickTimer <= 0.0f) {
            // The rate is read afresh at each tick, because GlobalData raises scorePerSecond as
            // the difficulty grows.
            if (GlobalData::_globalData)
                GameEvents::UpdateTheScore(GlobalData::_globalData->scorePerSecond);
            scoreTickTimer = kScoreTickInterval;
        }

        // When the window runs out the unfinished streak is lost and the window is refilled. It
        // therefore keeps cycling while no enemy dies, and EnemyKilled finds it running.
        if (killStreakTimer > 0.0f) killStreakTimer -= delta;
        if (killStreakTimer <= 0.0f) {
            killsWithinComboWindow = 0;
            killStreakTimer = killStreakComboWindow;
        }

        co_await eng::NextFrame{};
    }
    co_await eng::NextFrame{};
}

void GameManager::SplitTimeSurvived() {
    // The duration rounded to the nearest millisecond; whole hours are not shown.
    const std::int64_t totalMs = std::llround(static_cast<double>(timeSurvived) * 1000.0);
    // For 83.456 s the total is 83456 ms, which gives 1 minute, 23 seconds and 45 hundredths. The
    // last part is cut, not rounded, so it cannot reach 100, and the minutes wrap to 0 after 59.
    minsElapsed = static_cast<int>(totalMs / 60000 % 60);
    secsElapsed = static_cast<int>(totalMs / 1000 % 60);
    milisecsElapsed = static_cast<int>(totalMs % 1000 / 10);
}

void GameManager::UpdateClock() {
    SplitTimeSurvived();
    WriteClockDigits();
}

// The allocator gets the previous and the current value of each part, so the previous ones may be
// overwritten only after all three calls.
void GameManager::WriteClockDigits() {
    CachedDigitsAllocator::DigitAllocator(lastMinsValue, minsElapsed, minsText);
    CachedDigitsAllocator::DigitAllocator(lastSecsValue, secsElapsed, secsText);
    CachedDigitsAllocator::DigitAllocator(lastMilisValue, milisecsElapsed, milisecsText);
    lastMinsValue = minsElapsed;
    lastSecsValue = secsElapsed;
    lastMilisValue = milisecsElapsed;
}

void GameManager::ShowKillCount() {
    ShowNumber(killCountText, enemiesKilled);
}

void GameManager::GotGrenade() {
    hasGrenade = true;
    ScaleGrenadeIndicator(1.0f);
}

// The grenade leaves the player's hands and the throw begins in one step. In this class only a
// reset lowers throwingGrenade again.
void GameManager::UsedGrenade() {
    hasGrenade = false;
    throwingGrenade = true;
    ScaleGrenadeIndicator(0.0f);
}

// Overrides whatever DamageThePlayer set, so passing false also ends the protection that follows a
// blow.
void GameManager::SetInvincibilityState(bool state) {
    playerIsInvincible = state;
}

void GameManager::WallCrackCooldown() {
    StartRoutine(WallCrackCooldownRoutine());
}

// A call during a running cooldown returns at once, so further blows neither restart nor lengthen
// the first window. The flag goes up before the wait, which is what lets the second call see it.
eng::Routine GameManager::WallCrackCooldownRoutine() {
    if (wallCrackInvulnerable) co_return;
    wallCrackInvulnerable = true;
    co_await eng::CountDown{wallCrackCooldownTimer}.While([this] { return gameBeingPlayed; });
    wallCrackInvulnerable = false;
    co_await eng::NextFrame{};
}

void GameManager::EnemyHit() {
    ++enemiesHit;
}

void GameManager::BulletFired() {
    ++bulletsFired;
}

// A streak is killStreakTarget kills with less than killStreakComboWindow between neighbours,
// since each kill refills the window. With 5 and 1.75 s, kills at 0, 1.5, 3, 4.5 and 6 s make one
// streak, although they span 6 s.
void GameManager::EnemyKilled(bool oneShotKill, bool lastDitchKill) {
    ++enemiesKilled;
    if (oneShotKill) ++oneShotKillCount;
    if (lastDitchKill) ++lastDitchKillCount;

    ++killsWithinComboWindow;
    if (killStreakTimer > 0.0f) killStreakTimer = killStreakComboWindow;
    if (killsWithinComboWindow >= killStreakTarget) {
        if (GlobalData::_globalData)
            GameEvents::TriggerAnnouncement(GlobalData::_globalData->streakShoutParam);
        ++killStreaksEarned;
        if (killStreaksEarned >= killStreaksBenchmark)
            UnlockAchievementIfSet(&AchivementsManager::killstreaksAchievementId);
        // Counting starts again from nothing, so a sixth quick kill is the first of the next
        // streak and ten quick kills make two streaks, not six.
        killsWithinComboWindow = 0;
        killStreakTimer = killStreakComboWindow;
    }

    ShowKillCount();

    // Raised again at every later kill while they hold; the listeners only mark them again.
    if (enemiesKilled >= killsBenchmark)
        UnlockAchievementIfSet(&AchivementsManager::killsAchievementId);
    if (oneShotKillCount >= oneShotsBenchmark)
        UnlockAchievementIfSet(&AchivementsManager::oneShotsAchievementId);
    if (lastDitchKillCount >= lastDitchBenchmarks)
        UnlockAchievementIfSet(&AchivementsManager::lastDitchAchievementId);
}

// During play a blow kills only when playerHealthStatus is already 0; above that it brings the
// sound and a spell of invincibility. The health count is not lowered here. Outside play a blow
// only makes the sound, and the invincibility flag stays as it was.
void GameManager::DamageThePlayer(int, std::string_view) {
    if (playerIsInvincible) return;
    if (playerHealthStatus > 0 || !gameBeingPlayed) {
        if (playerAudio) playerAudio->PlayGotHitSound();
        // Protected from this blow on: a second attacker striking in the same frames, before
        // the hurt clip marks its invincible window, lands nothing.
        if (gameBeingPlayed) playerIsInvincible = true;
        return;
    }
    // Set before GameOver, because the results routine started from there passes this text on to
    // the results listeners.
    failReasonString = CachedStrings::playerKilled;
    GameEvents::KillThePlayer(killPlayerAnimString, true);
    if (playerAudio) playerAudio->PlayDeadSound();
    GameOver();
}

void GameManager::IncreasePlayerHealth() {
    ++playerHealthStatus;
}

// maxSongs is the highest mood, not the number of moods: with 3, the choice runs 0, 1, 2, 3 and
// then 0 again. Without an audio manager the limit is -1, so the choice falls back to 0.
void GameManager::IncreaseMusicMoodChoice() {
    const int maxSongs = GlobalAudioManager::_globalAudioManager
                             ? GlobalAudioManager::_globalAudioManager->maxSongs
                             : -1;
    ++musicMoodChoice;
    if (musicMoodChoice > maxSongs) musicMoodChoice = 0;
    ShowMusicMood();
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
}

void GameManager::DecreaseMusicMoodChoice() {
    const int maxSongs = GlobalAudioManager::_globalAudioManager
                             ? GlobalAudioManager::_globalAudioManager->maxSongs
                             : -1;
    --musicMoodChoice;
    // With no tracks there is only mood 0.
    if (musicMoodChoice < 0) musicMoodChoice = maxSongs < 0 ? 0 : maxSongs;
    ShowMusicMood();
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
}

void GameManager::LoadMusicMoodChoice() {
    ShowMusicMood();
}

void GameManager::ShowMusicMood() {
    GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager;
    MainMenuOptions* menu = MainMenuOptions::_mainMenuOptions;
    if (!audio || !menu) return;
    // Guards the index into musicMoodStrings, since maxSongs is a separate value and could allow a
    // mood beyond the names. The choice is kept; only the label is left unchanged.
    if (musicMoodChoice < 0 || musicMoodChoice >= GlobalAudioManager::kMoodCount) {
        eng::Log::Warning("GameManager: music mood %d has no name", musicMoodChoice);
        return;
    }
    menu->ChangeMusicMoodText(audio->musicMoodStrings[musicMoodChoice]);
}

// The flag test makes this run once per game: a killing blow and an escape in the same frame give
// one set of results. Lowering the flag also ends RunGameTimers at its next test, which freezes
// timeSurvived for the results.
void GameManager::GameOver() {
    if (!gameBeingPlayed) return;
    // A pause taken in the frame of the killing blow closes first, as a resume would: the
    // results must not come up under an open pause menu whose controls no longer lead anywhere.
    if (PauseGame::_pauseGameMenu) PauseGame::_pauseGameMenu->CloseForGameOver();
    gameBeingPlayed = false;
    if (GlobalData::_globalData) eng::Time::SetTimeScale(GlobalData::_globalData->endGameTimescale);
    GameEvents::HideUi();
    StartRoutine(GameOverSequence());
}

// The results wait for the GameOverMusic routine to finish, and the game-over track starts
// gameOverMusicWait after they are begun. Without an audio manager the results begin at once.
eng::Routine GameManager::GameOverSequence() {
    GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager;
    if (audio) co_await eng::WaitForRoutine{StartRoutine(audio->GameOverMusic())};
    StartRoutine(ShowFinalScore());
    co_await gameOverMusicWait;
    if (audio) audio->PlayGameOverMusic();
    co_await eng::NextFrame{};
}

namespace {

// The currency earned by a game: nothing under the minimum survival time, else a time part,
// a kills part and a killstreaks part, each capped.
int CurrencyReward(const GameManager& game) {
    // Exactly the minimum already pays: with the default limits, 50 s gives 25 for time.
    if (game.timeSurvived < game.minSurvivalTimeForReward) return 0;
    // Five for every ten seconds, cut to a whole number. For example, 120 s, 45 kills and 3
    // streaks give 60 + 4 + 15 = 79. The default caps are reached at 300 s, 400 kills and 12
    // streaks, for 250 at most.
    const int timePart = static_cast<int>(game.timeSurvived / 10.0f * 5.0f);
    const int killsPart = game.enemiesKilled / 10;
    const int streaksPart = game.killStreaksEarned * 5;
    return std::min(game.maxTimeReward, timePart) + std::min(game.maxKillsReward, killsPart) +
           std::min(game.maxStreaksReward, streaksPart);
}

// The values go through C varargs, so a std::string must be passed as c_str() and each type must
// match its conversion. Text beyond 63 characters is cut off.
void Format(std::string& out, const char* format, auto... values) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, values...);
    out = buffer;
}

}  // namespace

eng::Routine GameManager::ShowFinalScore() {
    SplitTimeSurvived();
    Format(timeText_, "%02d:%02d:%02d", minsElapsed, secsElapsed, milisecsElapsed);

    const int score = ScoreListener::_scoreListener ? ScoreListener::_scoreListener->score : 0;

    // Below the minimum number of shots accuracy keeps the 0 from the reset, so a few lucky hits
    // cannot earn the badge or reach the leaderboard. With 60 fired and 45 hits it is 100 / 60 *
    // 45 = 75.
    const bool accuracyCounts = bulletsFired >= minBulletsFired;
    if (accuracyCounts) accuracy = (100.0f / static_cast<float>(bulletsFired)) * enemiesHit;
    Format(accuracyText_, "%.2f%s", static_cast<double>(accuracy), percentageString.c_str());

    Format(scoreText_, "%d", score);
    Format(killsText_, "%d", enemiesKilled);
    Format(oneShotsText_, "%d", oneShotKillCount);
    Format(closeCallsText_, "%d", lastDitchKillCount);
    Format(killstreaksText_, "%d", killStreaksEarned);

    // The first argument picks the slot in the tables of CheckHiscores. The number is what gets
    // compared, the text is what gets shown.
    CheckHiscores(0, timeSurvived, timeText_);
    CheckHiscores(1, static_cast<float>(score), scoreText_);
    CheckHiscores(2, static_cast<float>(enemiesKilled), killsText_);
    CheckHiscores(3, static_cast<float>(oneShotKillCount), oneShotsText_);
    CheckHiscores(4, static_cast<float>(lastDitchKillCount), closeCallsText_);
    CheckHiscores(5, accuracy, accuracyText_);
    CheckHiscores(6, static_cast<float>(killStreaksEarned), killstreaksText_);

    if (GooglePlayLeaderboards* boards = GooglePlayLeaderboards::_gpLeaderboards) {
        boards->UpdateLeaderboard(boards->scoreLeaderboard, score);
        boards->UpdateLeaderboard(boards->killsLeaderboard, enemiesKilled);
        boards->UpdateLeaderboard(boards->oneShotsLeaderboard, oneShotKillCount);
        boards->UpdateLeaderboard(boards->closeCallsLeaderboard, lastDitchKillCount);
        // In whole hundredths of a per cent: 85.25 % is 8525.
        if (accuracyCounts)
            boards->UpdateLeaderboard(boards->accuracyLeaderboard,
                                      static_cast<std::int64_t>(std::floor(accuracy * 100.0f)));
        boards->UpdateLeaderboard(boards->killstreaksLeaderboard, killStreaksEarned);
    }

    const int reward = CurrencyReward(*this);

    GameEvents::SetUiHudState(false);
    GameEvents::GameIsOver(failReasonString, timeText_, scoreText_, killsText_, oneShotsText_,
                           closeCallsText_, accuracyText_, killstreaksText_, reward);
    if (accuracy >= accuracyBenchmark)
        UnlockAchievementIfSet(&AchivementsManager::accuracyAchievementId);
    // Comes last, after CheckHiscores has stored the new bests and the results have been
    // announced.
    if (SaveGameManager::_saveGameManger) SaveGameManager::_saveGameManger->SaveGame();
    co_await eng::NextFrame{};
}

void GameManager::CheckHiscores(int scoreToCheck, float newValue, std::string_view newValueString) {
    HiscoresManager* hiscores = HiscoresManager::_hiscoresManager;
    if (!hiscores || scoreToCheck < 0 || scoreToCheck >= kHiscoreCount) return;
    // Both tables follow the same order, time, score, kills, one-shots, close calls, accuracy,
    // killstreaks; a swap in one alone would show a best under the wrong heading.
    float* const bests[kHiscoreCount] = {
        &hiscores->currentBestTime,       &hiscores->currentBestScore,
        &hiscores->currentBestKills,      &hiscores->currentBestOneShots,
        &hiscores->currentBestCloseCalls, &hiscores->currentBestAccuracy,
        &hiscores->currentBestKillstreaks};
    eng::Text* const texts[kHiscoreCount] = {hiscores->timeText,       hiscores->scoreText,
                                             hiscores->killsText,      hiscores->oneShotsText,
                                             hiscores->closeCallsText, hiscores->accuracyText,
                                             hiscores->killstreaksText};
    // A reference into the hiscores manager, so the assignment at the end changes the stored best
    // itself. It comes after UpdateHiscore, so the old best is still in place during that call.
    float& best = *bests[scoreToCheck];
    if (!HiscoresManager::NewHiscoreCheck(newValue, best)) return;
    hiscores->UpdateHiscore(texts[scoreToCheck], newValueString);
    best = newValue;
}
