#include <gtest/gtest.h>

#include <array>
#include <string>

#include "FlowFixture.h"
#include "audio/GlobalAudioManager.h"
#include "core/CachedStrings.h"
#include "core/LaunchSequenceManager.h"
#include "core/ScreenFader.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/MainMenuOptions.h"

namespace {

using testing_game::FlowFixture;

class LaunchTest : public FlowFixture {
  protected:
    LaunchSequenceManager& launch() const { return *LaunchSequenceManager::_launchSequenceManager; }
    ScreenFader& fader() const { return *ScreenFader::_screenFader; }
    bool HintShown() const { return launch().loadingHintsGo->activeSelf(); }
};

TEST_F(LaunchTest, LogoTextFadeAndTitleThenTheMainMenu) {
    backend.RunFrames(1);
    EXPECT_TRUE(fader().screenFadeCanvas->enabled());  // the screen starts covered
    EXPECT_EQ(fader().blackoutImage->color, eng::Color::Black());
    EXPECT_TRUE(launch().introAnims->IsInState("logo"));

    // The logo (1.8 s), then the text (2 s), then the fade from black.
    ASSERT_TRUE(RunUntil([&] { return launch().introAnims->IsInState("text"); }, 3.0));
    EXPECT_NEAR(Now(), 1.8, 0.05);
    ASSERT_TRUE(RunUntil([&] { return fader().screenFadeStarted; }, 3.0));
    EXPECT_NEAR(Now(), 3.8, 0.05);
    const GlobalAudioManager& audio = *GlobalAudioManager::_globalAudioManager;
    EXPECT_EQ(audio.musicAudioSource->clip, audio.menuMusic);
    EXPECT_TRUE(audio.musicAudioSource->isPlaying());
    EXPECT_TRUE(launch().ambience->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return !fader().screenFadeCanvas->enabled(); }, 3.0));
    EXPECT_NEAR(Now(), 3.8 + 1.25, 0.1);
    EXPECT_EQ(fader().blackoutImage->color, eng::Color::Clear());
    EXPECT_TRUE(menus.empty());

    // 0.75 s later the title fades in over 3.5 s, then the menu shows.
    ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    EXPECT_NEAR(menus[0], 3.8 + 1.25 + 0.75 + 3.5, 0.2);
    EXPECT_EQ(launch().gameTitleImage->color, eng::Color::White());
    EXPECT_TRUE(launch().gameTitleImage->enabled());
    EXPECT_FALSE(HintShown());  // the first title comes without a hint
    EXPECT_TRUE(MainMenuOptions::_mainMenuOptions->homeMenuCanvas->enabled());

    // The launch objects go at the end of that frame, and the animation stops.
    backend.RunFrames(1);
    EXPECT_EQ(scene.Find("Launch Canvas"), nullptr);
    EXPECT_FALSE(launch().introAnims->enabled());
    EXPECT_EQ(menus.size(), 1u);
}

// A tap, click or key at any moment of the launch goes straight to the main menu, which is
// then left exactly as the whole sequence leaves it.
struct SkipCase {
    const char* name;
    double at;  // seconds into the launch
    bool key;   // a key, else a tap
};

class LaunchSkipTest : public LaunchTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(LaunchSkipTest, SkipsToTheMenuWithTheSameEndState) {
    backend.RunSeconds(GetParam().at);
    ASSERT_TRUE(menus.empty());
    if (GetParam().key) {
        refs.inputActions->KeyDown("Return");
        refs.inputActions->KeyUp("Return");
    } else {
        Tap(*scene.Find("Skip Launch")->GetComponent<eng::Button>());
    }
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(MainMenuOptions::_mainMenuOptions->homeMenuCanvas->enabled());
    // Long enough for any fade the skip began and any animation that would have run on.
    backend.RunSeconds(12.0);
    EXPECT_EQ(menus.size(), 1u) << "the menu shows once";
    const GlobalAudioManager& audio = *GlobalAudioManager::_globalAudioManager;
    EXPECT_EQ(audio.musicAudioSource->clip, audio.menuMusic);
    EXPECT_TRUE(audio.musicAudioSource->isPlaying());
    EXPECT_EQ(audio.musicAudioSource->volume, audio.musicSourceVolDefault);
    EXPECT_TRUE(launch().ambience->isPlaying());
    EXPECT_FALSE(fader().screenFadeCanvas->enabled());
    EXPECT_EQ(fader().blackoutImage->color, eng::Color::Clear());
    EXPECT_TRUE(launch().gameTitleImage->enabled());
    EXPECT_EQ(launch().gameTitleImage->color, eng::Color::White());
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(scene.Find("Launch Canvas"), nullptr);
    EXPECT_FALSE(launch().introAnims->enabled());
    EXPECT_TRUE(MainMenuOptions::_mainMenuOptions->homeMenuCanvas->enabled());
    // And a game plays from it as from the full launch.
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
}

INSTANTIATE_TEST_SUITE_P(Moments, LaunchSkipTest,
                         ::testing::Values(SkipCase{"TapDuringTheLogo", 0.5, false},
                                           SkipCase{"KeyDuringTheText", 2.5, true},
                                           SkipCase{"TapDuringTheFadeFromBlack", 4.2, false},
                                           SkipCase{"KeyDuringTheTitle", 7.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchTest, TitleFadesOutFromTwoAndAQuarterSecondsAfterTheStartForTwoSeconds) {
    ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    Tap(*refs.playButton);
    ASSERT_EQ(starts.size(), 1u);
    const eng::UiImage& title = *launch().gameTitleImage;
    backend.RunSeconds(2.2);
    EXPECT_EQ(title.color.a, 1.0f);
    backend.RunSeconds(1.05);  // half way through the fade
    EXPECT_NEAR(title.color.a, 0.5f, 0.03f);
    backend.RunSeconds(1.05);
    EXPECT_FALSE(title.enabled());
    EXPECT_EQ(title.color.a, 0.0f);
}

TEST_F(LaunchTest, EveryLaterTitleFadeInShowsAHint) {
    ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    for (int round = 0; round < 2; ++round) {
        GameEvents::ResetTheGame();
        EXPECT_TRUE(HintShown());
        const int hint = launch().lastHintArrayId;
        ASSERT_GE(hint, 0);
        EXPECT_EQ(launch().loadingTip->text(), CachedStrings::loadingTips[hint]);
        EXPECT_TRUE(launch().loadingTip->richText);
        backend.RunSeconds(3.6);
        EXPECT_EQ(launch().loadingTip->color, eng::Color::White());
        // Fading the screen in takes the hint away.
        fader().StartRoutine(fader().FadeInToClear());
        EXPECT_FALSE(HintShown());
        backend.RunSeconds(1.5);
    }
}

TEST_F(LaunchTest, TheLastHintComesBackOnlyHalfAsOftenAndTheDrawWrapsAround) {
    // With the last hint at 0, a repeat draw of 0 stays there or wraps to the last hint.
    LaunchSequenceManager& manager = launch();
    constexpr int kCount = CachedStrings::kLoadingTipCount;
    constexpr int kDraws = kCount * 200;
    std::array<int, kCount> seen{};
    manager.lastHintArrayId = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int hint = manager.ChooseHint();
        ASSERT_GE(hint, 0);
        ASSERT_LT(hint, kCount);
        ++seen[hint];
    }
    EXPECT_NEAR(seen[0], 100, 40);           // half of a fair share
    EXPECT_NEAR(seen[kCount - 1], 300, 60);  // its own share and the other half
    EXPECT_NEAR(seen[kCount / 2], 200, 60);
}

}  // namespace
