#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../core/FlowFixture.h"
#include "audio/GlobalAudioManager.h"
#include "audio/UiSoundsManager.h"
#include "core/CachedStrings.h"
#include "core/LaunchSequenceManager.h"
#include "core/ScreenFader.h"
#include "economy/CurrencyManager.h"
#include "economy/RepeatPlayReward.h"
#include "platform/audio/AudioMixer.h"
#include "platform/testing/CountingAllocator.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/MainMenuOptions.h"

namespace {

using testing_game::FlowFixture;

// A game lost after coming through the launch and the main menu.
class GameOverScreenTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    }
    const CurrencyManager& currency() const { return *CurrencyManager::_currencyManager; }
    bool HomeShown() const { return MainMenuOptions::_mainMenuOptions->homeMenuCanvas->enabled(); }
    bool CurrencyShown() const { return currency().playerCurrencyCanvas->enabled(); }
    static float Db(const char* channel) {
        float db = 0.0f;
        eng::AudioMixer::GetFloat(channel, db);
        return db;
    }
};

TEST_F(GameOverScreenTest, ResultsShowTheValuesOfTheGameOver) {
    GameEvents::UpdateTheScore(4321);
    game->enemiesKilled = 17;
    game->oneShotKillCount = 4;
    game->lastDitchKillCount = 2;
    game->killStreaksEarned = 1;
    game->failReasonString = CachedStrings::containmentBreach;
    ASSERT_NO_FATAL_FAILURE(LoseTheGame(42.5f));
    EXPECT_FALSE(refs.hudCanvas->enabled());  // gone the moment the game ended

    const auto& r = hub.gameOvers.back();
    const GameOverScreen& s = screen();
    EXPECT_TRUE(s.gameOverCanvas->enabled());
    EXPECT_TRUE(s.gameOverScreenActive);
    EXPECT_EQ(s.failReasonText->text(), "An entity escaped into the wild");
    const std::pair<const eng::Text*, std::string> shown[] = {{s.timeText, r.time},
                                                              {s.scoreText, r.score},
                                                              {s.killsText, r.kills},
                                                              {s.oneHitText, r.oneShots},
                                                              {s.lastDitchText, r.closeCalls},
                                                              {s.accuracyText, r.accuracy},
                                                              {s.killStreakText, r.killstreaks}};
    for (const auto& [text, value] : shown) EXPECT_EQ(text->text(), value);
    EXPECT_EQ(s.timeText->text(), "00:42:50");
    EXPECT_EQ(s.killsText->text(), "17");
    EXPECT_TRUE(CurrencyShown());
    EXPECT_FALSE(ChoicesOffered());

    // After the reset the widgets show their defaults again.
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    Tap(*refs.exitButton);
    ASSERT_TRUE(RunUntil([&] { return !resets.empty(); }, 3.0));
    EXPECT_EQ(s.failReasonText->text(), "");
    EXPECT_EQ(s.timeText->text(), "00:00:00");
    for (const auto& [text, value] : shown) {
        if (text == s.timeText) continue;
        EXPECT_EQ(text->text(), "0");
    }
    EXPECT_FALSE(s.gameOverScreenActive);
}

TEST_F(GameOverScreenTest, WithNoRewardTheChoicesComeTwoRealSecondsAfterTheResults) {
    ASSERT_NO_FATAL_FAILURE(LoseTheGame(20.0f));
    ASSERT_EQ(hub.gameOvers.back().reward, 0);
    const double shown = hub.gameOvers.back().realTime;
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    // They show at 2 s and take presses once they have settled.
    EXPECT_NEAR(Now() - shown, 2.0 + screen().choiceSettleSeconds, 3 * kFrame);
    EXPECT_EQ(eng::Time::timeScale(), 0.25f);  // the game still runs slowed down
    EXPECT_EQ(game->gameOversSinceLastAd, 1);
    EXPECT_EQ(RepeatPlayReward::_repeatPlayReward->gamesSinceLastThanksReward, 1);
    EXPECT_TRUE(CurrencyShown());
}

TEST_F(GameOverScreenTest, ARewardIsPaidThreeRealSecondsAfterTheResultsAndCountedUp) {
    ASSERT_NO_FATAL_FAILURE(LoseTheGame(100.0f));
    const int reward = hub.gameOvers.back().reward;
    ASSERT_EQ(reward, 50);
    const double shown = hub.gameOvers.back().realTime;
    ASSERT_TRUE(RunUntil([&] { return currency().changingPlayerCurrency; }, 4.0));
    EXPECT_NEAR(Now() - shown, 3.0, 2 * kFrame);
    // The balance is paid at once; the popup replaces the results while it counts.
    EXPECT_EQ(currency().playerCurrentCurrency, reward);
    EXPECT_TRUE(currency().rewardPopupCanvas->enabled());
    EXPECT_FALSE(screen().gameOverCanvas->enabled());
    EXPECT_EQ(currency().rewardReasonText->text(), "You just earned");
    EXPECT_EQ(currency().rewardValueText->text(), "50");

    // It counts up from the old balance over half a second's delay and the count, then the
    // popup closes by itself and the choices come.
    backend.RunSeconds(0.6);
    const int midCount = std::stoi(currency().playerCurrencyText->text());
    EXPECT_GT(midCount, 0);
    EXPECT_LT(midCount, reward);
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    EXPECT_NEAR(Now() - shown, 3.0 + 0.5 + 1.5 + screen().choiceSettleSeconds, 4 * kFrame);
    EXPECT_EQ(currency().playerCurrencyText->text(), "50");
    EXPECT_FALSE(currency().rewardPopupCanvas->enabled());
    EXPECT_TRUE(screen().gameOverCanvas->enabled());
}

TEST_F(GameOverScreenTest, EverySecondGameOverMakesTheAdvertOfferWhichClosesWithNoAdvert) {
    eng::LocalAdvertService::settings.mode = eng::AdvertMode::NeverReady;
    for (int gameOver = 1; gameOver <= 4; ++gameOver) {
        if (gameOver > 1) {
            Tap(*refs.playAgainButton);
            ASSERT_TRUE(RunUntil([this] { return game->gameBeingPlayed; }, 20.0));
        }
        ASSERT_NO_FATAL_FAILURE(LoseTheGame());
        const double shown = hub.gameOvers.back().realTime;
        ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
        // No advert is ever ready here, so the offer closes the moment it opens.
        EXPECT_NEAR(Now() - shown, 2.0 + screen().choiceSettleSeconds, 3 * kFrame);
        EXPECT_FALSE(screen().showingAdPopup);
        EXPECT_EQ(game->gameOversSinceLastAd, gameOver % 2);
        EXPECT_TRUE(CurrencyShown());
    }
    EXPECT_EQ(RepeatPlayReward::_repeatPlayReward->gamesSinceLastThanksReward, 4);
}

TEST_F(GameOverScreenTest, PlayAgainFadesToBlackResetsAndStartsANewGame) {
    ASSERT_NO_FATAL_FAILURE(LoseTheGame());
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    const std::size_t startsBefore = starts.size();
    const ScreenFader& fader = *ScreenFader::_screenFader;
    const UiSoundsManager& sounds = *UiSoundsManager::_uiSoundsManager;
    const double tap = Now();
    Tap(*refs.playAgainButton);
    EXPECT_EQ(sounds.uiSourceTransitions->clip, sounds.uiSelectSound);
    EXPECT_TRUE(sounds.uiSourceTransitions->isPlaying());
    EXPECT_FALSE(CurrencyShown());
    EXPECT_TRUE(fader.screenFadeCanvas->enabled());

    // Black after the fade (real time, though the game runs at a quarter speed), then the
    // reset at time scale 1.
    ASSERT_TRUE(RunUntil([&] { return !resets.empty(); }, 3.0));
    EXPECT_NEAR(resets[0] - tap, 1.25, 6 * kFrame);
    EXPECT_EQ(fader.blackoutImage->color, eng::Color::Black());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game->gameBeingPlayed);

    // The camera blends back behind the black screen, then it fades in and the game starts.
    ASSERT_TRUE(RunUntil([&] { return starts.size() > startsBefore; }, 12.0));
    EXPECT_NEAR(starts.back() - resets[0], 6.0 + 1.25, 10 * kFrame);
    EXPECT_FALSE(fader.screenFadeCanvas->enabled());
    EXPECT_FALSE(screen().gameOverCanvas->enabled());
    EXPECT_FALSE(ChoicesOffered());
    EXPECT_FALSE(HomeShown());
    EXPECT_EQ(menus.size(), 1u);  // only the launch's
    EXPECT_EQ(resets.size(), 1u);
    ASSERT_TRUE(RunUntil([this] { return game->gameBeingPlayed; }, 10.0));

    // The gameplay sounds, silenced behind the game-over music, are back; the effects fade in.
    EXPECT_EQ(Db("gameplaySoundsVol"), 0.0f);
    EXPECT_EQ(Db("soundFxVol"), 0.0f);
}

TEST_F(GameOverScreenTest, ExitShowsTheMainMenuWithItsMusic) {
    ASSERT_NO_FATAL_FAILURE(LoseTheGame());
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    const UiSoundsManager& sounds = *UiSoundsManager::_uiSoundsManager;
    const std::size_t startsBefore = starts.size();
    Tap(*refs.exitButton);
    EXPECT_EQ(sounds.uiSourceTransitions->clip, sounds.uiBackSound);
    ASSERT_TRUE(RunUntil([&] { return menus.size() == 2; }, 12.0));
    EXPECT_NEAR(menus.back() - resets.at(0), 6.0, 3 * kFrame);
    EXPECT_TRUE(HomeShown());
    EXPECT_TRUE(CurrencyShown());
    const GlobalAudioManager& audio = *GlobalAudioManager::_globalAudioManager;
    EXPECT_EQ(audio.musicAudioSource->clip, audio.menuMusic);
    EXPECT_FALSE(screen().gameOverCanvas->enabled());
    // A hint showed on the black screen until the fade in began.
    EXPECT_FALSE(LaunchSequenceManager::_launchSequenceManager->loadingHintsGo->activeSelf());
    backend.RunSeconds(2.0);
    EXPECT_FALSE(ScreenFader::_screenFader->screenFadeCanvas->enabled());
    EXPECT_EQ(starts.size(), startsBefore);

    // And PLAY works again on this visit of the menu.
    Tap(*refs.playButton);
    EXPECT_EQ(starts.size(), startsBefore + 1);
}

enum class Choice { PlayAgain, Exit };

struct TapsCase {
    const char* name;
    Choice first;
    Choice second;
    bool startsAGame;
};

void PrintTo(const TapsCase& c, std::ostream* os) {
    *os << c.name;
}

class SecondTapTest : public GameOverScreenTest, public ::testing::WithParamInterface<TapsCase> {};

TEST_P(SecondTapTest, OnlyTheFirstChoiceCounts) {
    const TapsCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(LoseTheGame());
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    const std::size_t startsBefore = starts.size();
    auto choose = [this](Choice choice) {
        // The choice's own operation: the second tap of a finger that beats the fader.
        if (choice == Choice::PlayAgain)
            screen().PlayAgain();
        else
            screen().Exit();
    };
    choose(c.first);
    backend.RunFrames(3);
    choose(c.second);
    backend.RunSeconds(12.0);
    EXPECT_EQ(resets.size(), 1u);
    EXPECT_EQ(starts.size() - startsBefore, c.startsAGame ? 1u : 0u);
    EXPECT_EQ(menus.size(), c.startsAGame ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, SecondTapTest,
    ::testing::Values(TapsCase{"PlayAgainTwice", Choice::PlayAgain, Choice::PlayAgain, true},
                      TapsCase{"ExitTwice", Choice::Exit, Choice::Exit, false},
                      TapsCase{"PlayAgainThenExit", Choice::PlayAgain, Choice::Exit, true},
                      TapsCase{"ExitThenPlayAgain", Choice::Exit, Choice::PlayAgain, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameOverScreenTest, TheFaderKeepsTapsOffTheChoicesOnceOneIsTaken) {
    ASSERT_NO_FATAL_FAILURE(LoseTheGame());
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    Tap(*refs.exitButton);
    backend.RunFrames(2);
    Tap(*refs.playAgainButton);
    EXPECT_FALSE(screen().clickedPlayAgain);
}

TEST_F(GameOverScreenTest, LeavingAGameThroughExitSkipsTheResults) {
    // The pause menu's way out: slowed time, then Exit.
    eng::Time::SetTimeScale(data->endGameTimescale);
    screen().Exit();
    ASSERT_TRUE(RunUntil([&] { return menus.size() == 2; }, 12.0));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(screen().gameOverCanvas->enabled());
    EXPECT_TRUE(HomeShown());
    EXPECT_TRUE(hub.gameOvers.empty());
}

TEST_F(GameOverScreenTest, AWholeRoundFromGameOverToTheNextGameAllocatesNothing) {
    backend.RunSeconds(2.0);
    const auto mark = eng::CountingAllocator::Mark();
    ASSERT_NO_FATAL_FAILURE(LoseTheGame(100.0f));  // with a reward to count
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    Tap(*refs.playAgainButton);
    ASSERT_TRUE(RunUntil([this] { return game->gameBeingPlayed; }, 20.0));
    backend.RunSeconds(1.0);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
}

// Fire's keys and pad button also press PLAY AGAIN. Held through the killing blow, or mashed
// while the results show and as the choices come up, they take no choice; a press that begins
// once the choices have settled does.
class KeyFromPlayTest : public GameOverScreenTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyFromPlayTest, TakesNoChoiceUntilPressedAfresh) {
    eng::InputActions& keys = *refs.inputActions;
    const char* key = GetParam();
    keys.KeyDown(key);
    backend.RunFrames(10);
    ASSERT_NO_FATAL_FAILURE(LoseTheGame());
    // Mashed while the results show and as the choices come up...
    const auto shown = [this] { return refs.playAgainButton->gameObject().activeInHierarchy(); };
    for (int frames = 0; !shown() && frames < 20 * 60; frames += 6) {
        keys.KeyUp(key);
        backend.RunFrames(3);
        keys.KeyDown(key);
        backend.RunFrames(3);
    }
    for (int i = 0; i < 5; ++i) {
        keys.KeyUp(key);
        keys.KeyDown(key);
        backend.RunFrames(3);
    }
    // ...then held until they settle, and let go.
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    keys.KeyUp(key);
    backend.RunFrames(10);
    EXPECT_FALSE(screen().clickedPlayAgain);
    EXPECT_FALSE(screen().clickedExit);
    keys.KeyDown(key);
    keys.KeyUp(key);
    EXPECT_TRUE(screen().clickedPlayAgain);
}

INSTANTIATE_TEST_SUITE_P(FireKeys, KeyFromPlayTest, ::testing::Values("Space", "Return", "Pad A"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

}  // namespace
