/*
 * Plays through the home screen by taps, keys and pad buttons, and checks which canvases show
 * after each step. The fixture waits until the launch has reached the main menu and offers short
 * readers for the home screen, the title and the currency display. The tests then start games,
 * step the music mood, raise reward popups over different screens, collect the gift for repeat
 * play and open the pages. State is often written straight into the managers, which reaches a case
 * without playing up to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/FlowFixture.h"
#include "audio/UiSoundsManager.h"
#include "core/LaunchSequenceManager.h"
#include "economy/CurrencyManager.h"
#include "economy/RepeatPlayReward.h"
#include "economy/StoreManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/HiscoresManager.h"
#include "ui/MainMenuOptions.h"

namespace {

using testing_game::FlowFixture;

// The home screen as the launch leaves it.
class MainMenuTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    }
    MainMenuOptions& menu() const { return *MainMenuOptions::_mainMenuOptions; }
    bool HomeShown() const { return menu().homeMenuCanvas->enabled(); }
    bool TitleShown() const {
        return LaunchSequenceManager::_launchSequenceManager->gameTitleImage->enabled();
    }
    CurrencyManager& currency() const { return *CurrencyManager::_currencyManager; }
    bool CurrencyShown() const { return currency().playerCurrencyCanvas->enabled(); }
    const eng::Button& Find(const char* name) const {
        return *scene.Find(name)->GetComponent<eng::Button>();
    }
};

TEST_F(MainMenuTest, PlayStartsOneGameHowEverOftenItIsPressed) {
    EXPECT_TRUE(HomeShown());
    EXPECT_TRUE(CurrencyShown());
    EXPECT_TRUE(menu().homeScreenActive);
    Tap(*refs.playButton);
    const UiSoundsManager& sounds = *UiSoundsManager::_uiSoundsManager;
    EXPECT_EQ(sounds.uiSourceTransitions->clip, sounds.uiSelectSound);
    // Called directly, past the button, so the guard against a second start has to be in the menu
    // itself.
    menu().PlayGame();  // a second press that got through before the screen changed
    backend.RunFrames(1);
    Tap(*refs.playButton);
    // Three presses were made, and one start was recorded.
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_FALSE(HomeShown());
    EXPECT_FALSE(CurrencyShown());
    EXPECT_FALSE(menu().homeScreenActive);
    ASSERT_TRUE(RunUntil([this] { return game->gameBeingPlayed; }, 10.0));
}

struct MoodStep {
    int from;
    bool next;  // the next arrow, else the previous one
    int to;
    const char* name;
};

// There are fourteen moods, 0 to 13. Next from 13 would be 14 and becomes 0; previous from 0 would
// be -1 and becomes 13.
TEST_F(MainMenuTest, MoodArrowsStepThroughTheMoodNamesAndWrapAround) {
    const eng::Text& mood = *menu().musicMoodText;
    EXPECT_EQ(mood.text(), "Regular");
    const MoodStep steps[] = {
        {0, true, 1, "Angry"},       {1, false, 0, "Regular"},
        {0, false, 13, "Kickin It"},  // below the first mood comes the last
        {12, true, 13, "Kickin It"},  // up to the last mood, not past it
        {13, true, 0, "Regular"},    {13, false, 12, "Frantic"},
    };
    for (const MoodStep& s : steps) {
        SCOPED_TRACE(testing::Message() << s.from << (s.next ? " next" : " previous"));
        // Set directly, so each row stands alone and does not depend on where the one before it
        // ended.
        game->musicMoodChoice = s.from;
        Tap(s.next ? *refs.moodNextButton : *refs.moodPreviousButton);
        EXPECT_EQ(game->musicMoodChoice, s.to);
        EXPECT_EQ(mood.text(), s.name);
    }
}

TEST_F(MainMenuTest, KeysAndPadButtonsWorkTheMenus) {
    eng::InputActions& keys = *refs.inputActions;
    // Runs a frame after the press and another after the release, so the game gets to see both.
    auto press = [&](const char* key) {
        keys.KeyDown(key);
        backend.RunFrames(1);
        keys.KeyUp(key);
        backend.RunFrames(1);
    };
    press("Right");
    EXPECT_EQ(menu().musicMoodText->text(), "Angry");
    press("Pad DpLeft");
    EXPECT_EQ(menu().musicMoodText->text(), "Regular");
    press("Return");
    EXPECT_EQ(starts.size(), 1u);
    ASSERT_TRUE(RunUntil([this] { return game->gameBeingPlayed; }, 10.0));

    // Confirm plays again on the results; back leaves them.
    game->GameOver();
    ASSERT_NO_FATAL_FAILURE(RunUntilResults());
    press("Escape");  // the choices are not offered yet
    EXPECT_FALSE(screen().clickedExit);
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    press("Escape");
    EXPECT_TRUE(screen().clickedExit);
    ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
}

// One screen for a popup to appear over. The last two fields are separate because hiding the home
// screen does not mean it returns: over the shop it is hidden and stays so once the popup closes.
struct PopupCase {
    const char* name;
    bool hiscoresShowing;
    bool shopOpen;
    bool homeHiddenByPopup;
    bool homeShownAfter;
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.name;
}

class PopupTest : public MainMenuTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupTest, APopupHidesTheHomeScreenOnlyWhenItIsInFront) {
    const PopupCase& c = GetParam();
    // Only the flags are set and neither screen is really opened, so the home canvas is still
    // showing when the popup arrives. That is why it can be expected to stay visible in the
    // hiscores case.
    HiscoresManager::_hiscoresManager->hiscoresActive = c.hiscoresShowing;
    StoreManager::_storeManager->storeIsOpen = c.shopOpen;
    GameEvents::ShowRewardPopup(true);
    EXPECT_EQ(HomeShown(), !c.homeHiddenByPopup);
    EXPECT_EQ(TitleShown(), c.shopOpen);  // with the shop open, the title is the shop's
    GameEvents::ShowRewardPopup(false);
    EXPECT_EQ(HomeShown(), c.homeShownAfter);
    EXPECT_TRUE(TitleShown());
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, PopupTest,
                         ::testing::Values(PopupCase{"OverTheHomeScreen", false, false, true, true},
                                           PopupCase{"OverTheHiscores", true, false, false, true},
                                           PopupCase{"OverTheShop", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, TheThanksGiftComesOnTheMenuAfterEightGames) {
    RepeatPlayReward& thanks = *RepeatPlayReward::_repeatPlayReward;
    // One game short of the eight, so showing the menu must give nothing.
    thanks.gamesSinceLastThanksReward = 7;
    GameEvents::DisplayHomeMenu();
    EXPECT_FALSE(currency().changingPlayerCurrency);

    // Past eight, not exactly on it: an overrun count still earns the gift, once, and goes back to
    // 0 instead of keeping the extra four.
    thanks.gamesSinceLastThanksReward = 12;
    GameEvents::DisplayHomeMenu();
    EXPECT_EQ(thanks.gamesSinceLastThanksReward, 0);
    // The balance is already right here, while the displayed number is read only after the OK
    // button has unlocked.
    EXPECT_EQ(currency().playerCurrentCurrency, 150);
    EXPECT_EQ(currency().rewardReasonText->text(), "You earned this gift just for playing!");
    EXPECT_FALSE(HomeShown());
    EXPECT_FALSE(TitleShown());

    // The gift waits for its OK once counted; OK brings the home screen back.
    const eng::Button& ok = *refs.rewardBackButton;
    EXPECT_FALSE(ok.IsInteractable());
    ASSERT_TRUE(RunUntil([&] { return ok.IsInteractable(); }, 3.0));
    EXPECT_EQ(currency().playerCurrencyText->text(), "150");
    EXPECT_TRUE(currency().rewardPopupCanvas->enabled());
    Tap(ok);
    EXPECT_FALSE(currency().rewardPopupCanvas->enabled());
    EXPECT_TRUE(HomeShown());
    EXPECT_TRUE(TitleShown());
}

// The pages stand taller than the room under the title: while one is open the title goes, and
// it comes back with the home screen.
TEST_F(MainMenuTest, TheTitleGoesWhileAPageIsOpen) {
    const eng::Canvas& title = *scene.Find("Title Canvas")->GetComponent<eng::Canvas>();
    const struct {
        const char* open;
        const char* back;
    } pages[] = {{"Settings Button", "Settings Back"}, {"Credits Button", "Credits Back"}};
    for (const auto& page : pages) {
        // Gives the title two frames to follow the change of page before it is read.
        backend.RunFrames(2);
        EXPECT_TRUE(title.enabled()) << page.open;
        Tap(Find(page.open));
        backend.RunFrames(2);
        EXPECT_FALSE(title.enabled()) << page.open;
        Tap(Find(page.back));
        ASSERT_TRUE(RunUntil([this] { return HomeShown(); }, 5.0)) << page.back;
        backend.RunFrames(2);
        EXPECT_TRUE(title.enabled()) << page.back;
    }
}

}  // namespace
