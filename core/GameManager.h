#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class Text;
}
class PlayerAudioController;

// The state of one game: whether a game is on, the time survived and the HUD clock, the
// difficulty pacing and the enemy cap, the player's health and invincibility, the grenade
// flags, the wall crack and its cooldown, the shot and kill counters, killstreaks, the badge
// thresholds and the music mood. OnStartGame starts the intro, then the timers run every frame
// until GameOver, which slows time down and produces the final results.
class GameManager : public eng::Behaviour {
  public:
    static inline GameManager* _gameManager = nullptr;

    // Scene references.
    PlayerAudioController* playerAudio = nullptr;
    eng::Text* minsText = nullptr;
    eng::Text* secsText = nullptr;
    eng::Text* milisecsText = nullptr;
    eng::Text* killCountText = nullptr;

    std::string killPlayerAnimString = "playerDied";

    float timeSurvived = 0.0f;
    // Clock parts; milisecsElapsed holds hundredths of a second (0 to 99).
    int minsElapsed = 0;
    int secsElapsed = 0;
    int milisecsElapsed = 0;
    // The clock parts last written to the widgets (-1: write on the next frame).
    int lastMinsValue = -1;
    int lastSecsValue = -1;
    int lastMilisValue = -1;

    float difficultyTimer = 13.0f;            // until the next difficulty step
    float timerDifficultyIncrements = 13.0f;  // the current interval between steps
    float timerDifficultyMinIncrements = 4.0f;
    float wallCrackCooldownTimer = 3.0f;

    int killStreakTarget = 5;
    int killsWithinComboWindow = 0;
    float killStreakComboWindow = 1.75f;
    float killStreakTimer = 1.75f;

    // 0 to 3; at 3 the next wall attacker to reach the wall escapes.
    int wallCrackStatus = 0;

    int gameOversSinceLastAd = 0;  // saved
    int showAdGameOversThreshold = 2;

    int killStreaksEarned = 0;
    int enemiesKilled = 0;
    int oneShotKillCount = 0;
    int lastDitchKillCount = 0;  // close calls
    int minBulletsFired = 50;    // shots needed before accuracy counts
    int bulletsFired = 0;
    int enemiesHit = 0;
    float accuracy = 0.0f;  // per cent, set at the end of a game
    std::string percentageString = "%";

    int playerHealthStatus = 3;
    int enemiesSpawned = 0;  // enemies out
    int enemiesCap = 5;      // most enemies out at once
    int maxEnemies = 10;
    int enemyCapIncrements = 1;
    int enemyIncrementTicker = 0;

    bool playerIsInvincible = false;
    bool wallCrackInvulnerable = false;
    bool hasGrenade = false;
    bool throwingGrenade = false;
    bool gameBeingPlayed = false;

    // Why the game ended: one of the texts of CachedStrings.
    std::string_view failReasonString;

    // Badge thresholds.
    int scoreBenchmark = 90000;
    int killsBenchmark = 200;
    int oneShotsBenchmark = 60;
    int lastDitchBenchmarks = 50;
    float accuracyBenchmark = 80.0f;
    int killStreaksBenchmark = 20;

    int musicMoodChoice = 0;

    // Currency reward limits.
    int maxTimeReward = 150;
    int maxKillsReward = 40;
    int maxStreaksReward = 60;
    float minSurvivalTimeForReward = 50.0f;

    eng::WaitForSeconds gameOverMusicWait{0.1f};

    // Grenade drop and throw.
    void GotGrenade();
    void UsedGrenade();
    void SetInvincibilityState(bool state);
    // Starts the wall-crack cooldown on this manager (a wall attacker calls it after a blow).
    void WallCrackCooldown();
    // Shot accounting: one call per bullet fired and per bullet that hits an enemy.
    void EnemyHit();
    void BulletFired();
    // Kill accounting, once per enemy death.
    void EnemyKilled(bool oneShotKill, bool lastDitchKill);
    // The music mood selector of the main menu.
    void DecreaseMusicMoodChoice();
    void IncreaseMusicMoodChoice();
    void LoadMusicMoodChoice();
    int GetScoreBenchmark() const { return scoreBenchmark; }

    // Hub handlers.
    void ResetToDefaultState();
    void BeginGame();
    void DamageThePlayer(int state, std::string_view ignore);
    void IncreasePlayerHealth();

    // The end of a game (the killing hit, or an escape): once per game.
    void GameOver();
    // Personal-best check of one statistic (0 time, 1 score, 2 kills, 3 one-shot kills,
    // 4 close calls, 5 accuracy, 6 killstreaks).
    void CheckHiscores(int scoreToCheck, float newValue, std::string_view newValueString);
    eng::Routine GameOverSequence();
    eng::Routine ShowFinalScore();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::Routine GameIntro();
    eng::Routine RunGameTimers();
    eng::Routine WallCrackCooldownRoutine();
    void UpdateClock();
    void SplitTimeSurvived();
    void WriteClockDigits();
    void ShowKillCount();
    void ShowMusicMood();

    // The results texts of the last game; they outlive the OnGameOver raise.
    std::string timeText_;
    std::string scoreText_;
    std::string killsText_;
    std::string oneShotsText_;
    std::string closeCallsText_;
    std::string accuracyText_;
    std::string killstreaksText_;
};
