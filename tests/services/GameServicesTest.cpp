/*
 * Plays the game's scene against a local game service that keeps its records in a temporary
 * folder, and checks what reaches that service and what the player then sees. A test signs in or
 * switches the service offline, raises events or calls the leaderboard and achievement objects,
 * then runs frames, since requests are answered between frames. Sign-in comes about one second
 * after start-up, so a mode or build flag meant to affect it has to be set before that.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/GameServiceIds.h"
#include "core/GameEvents.h"
#include "persistence/SaveGameManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Text.h"
#include "services/GameServiceViews.h"
#include "services/GooglePlayAchievements.h"
#include "services/GooglePlayAuthentication.h"
#include "services/GooglePlayLeaderboards.h"
#include "services/HiscoresManager.h"
#include "tests/core/GameFixture.h"
#include "tests/services/ServiceFixture.h"
#include "ui/MainMenuOptions.h"

namespace {

using eng::LocalGameService;

// The real scene with the local service as its game service.
class GameServicesTest : public testing_game::GameFixture {
  protected:
    // An ASSERT failure returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The wait fails once its limit of 200 is
    // used up.
    void SignIn() {
        ASSERT_TRUE(backend.RunUntil([this] { return online.service.IsAuthenticated(); }, 200));
    }
    std::vector<std::string> Unlocked() const {
        std::vector<std::string> ids;
        for (const eng::ServiceRecords::Achievement& a : online.service.records().achievements)
            ids.emplace_back(a.Id());
        return ids;
    }

    testing_game::ConnectedService online{scene};
};

TEST_F(GameServicesTest, SignInComesASecondAfterStartUp) {
    backend.RunSeconds(0.95);
    EXPECT_FALSE(online.service.IsAuthenticated());
    // Holds before the request is made as well as while its answer is outstanding; it fails only
    // when the user counts as logged in with no response awaited.
    EXPECT_TRUE(GooglePlayAuthentication::_gpAuthentication->awaitingResponse ||
                !GooglePlayAuthentication::_gpAuthentication->userLoggedIn);
    backend.RunSeconds(0.1);
    EXPECT_TRUE(online.service.IsAuthenticated());
    EXPECT_TRUE(GooglePlayAuthentication::_gpAuthentication->userLoggedIn);
    EXPECT_FALSE(GooglePlayAuthentication::_gpAuthentication->awaitingResponse);
}

TEST_F(GameServicesTest, EachBadgeUnlocksItsOwnOnlineAchievementOnly) {
    ASSERT_NO_FATAL_FAILURE(SignIn());
    GameEvents::UnlockAchievement(6);  // no such badge
    GameEvents::UnlockAchievement(-1);
    backend.RunFrames(1);
    EXPECT_TRUE(Unlocked().empty());
    std::vector<std::string> expected;
    // The shuffled order would expose an unlock matched by position instead of by badge id. After
    // the second pass the service must hold exactly the ids of badges 4 and 0, in that order.
    for (int badge : {4, 0, 5, 1, 3, 2}) {
        GameEvents::UnlockAchievement(badge);
        backend.RunFrames(1);
        expected.emplace_back(content::kServiceAchievements[badge].id);
        EXPECT_EQ(Unlocked(), expected) << "badge " << badge;
    }
}

TEST_F(GameServicesTest, AnUnlockWhileNobodyIsSignedInIsNeverSent) {
    GameEvents::UnlockAchievement(4);  // before the sign-in has answered
    backend.RunFrames(1);
    ASSERT_NO_FATAL_FAILURE(SignIn());
    backend.RunFrames(2);
    EXPECT_TRUE(Unlocked().empty());
    // The same badge goes through now, which shows that the earlier unlock was dropped for want of
    // a sign-in and that the drop does not block a later one.
    GameEvents::UnlockAchievement(4);
    backend.RunFrames(1);
    EXPECT_EQ(Unlocked(), std::vector<std::string>{content::kServiceAchievements[4].id});
}

TEST_F(GameServicesTest, OfflineNothingIsUnlockedOnlineAndReportsAreHandedOverAndIgnored) {
    // Set before the one-second sign-in is due, so that it meets an offline service; 1.5 s covers
    // both the delay and the refusal.
    online.service.SetMode(LocalGameService::Mode::Offline);
    backend.RunSeconds(1.5);
    EXPECT_FALSE(GooglePlayAuthentication::_gpAuthentication->userLoggedIn);
    EXPECT_FALSE(GooglePlayAuthentication::_gpAuthentication->awaitingResponse);
    // The unlock is held back on the game's side while signed out, but the leaderboard report goes
    // to the service regardless. A pending count of 1 tells the two apart, and the next frame
    // takes the report off the queue without storing a score.
    GameEvents::UnlockAchievement(0);
    GooglePlayLeaderboards::_gpLeaderboards->UpdateLeaderboard(content::kServiceLeaderboards[0].id,
                                                               50);
    EXPECT_EQ(online.service.PendingCount(), 1);  // the report, not the unlock
    backend.RunFrames(1);
    EXPECT_EQ(online.service.PendingCount(), 0);
    EXPECT_TRUE(online.service.records().latest.empty());
    EXPECT_EQ(online.folder.Entries(), std::vector<std::string>{});
}

TEST_F(GameServicesTest, ALeaderboardGetsOnlyValuesAboveZero) {
    ASSERT_NO_FATAL_FAILURE(SignIn());
    GooglePlayLeaderboards& boards = *GooglePlayLeaderboards::_gpLeaderboards;
    for (std::int64_t value : {0, -5, 1}) boards.UpdateLeaderboard(boards.killsLeaderboard, value);
    backend.RunFrames(1);
    const auto& latest = online.service.records().latest;
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_EQ(latest[0].Leaderboard(), content::kServiceLeaderboards[1].id);
    EXPECT_EQ(latest[0].score, 1);
}

TEST_F(GameServicesTest, AWorkInProgressBuildMakesNoServiceCallAtAll) {
    // Has to be set before the sign-in falls due; 3.0 s then runs well past the one-second delay,
    // so a sign-in that was merely late would be seen.
    GooglePlayAuthentication::_gpAuthentication->isWipBuild = true;
    backend.RunSeconds(3.0);
    EXPECT_FALSE(online.service.IsAuthenticated());
    EXPECT_EQ(online.service.PendingCount(), 0);
    EXPECT_FALSE(GooglePlayAuthentication::_gpAuthentication->awaitingResponse);
    EXPECT_TRUE(online.folder.Entries().empty());
    EXPECT_FALSE(SaveGameManager::_saveGameManger->firstLoadEnded());  // no record loaded
}

// Both views over the menu, each row from the service's records; Escape (or back) closes them.
TEST_F(GameServicesTest, TheViewsShowTheRecordsAndBackClosesThem) {
    ASSERT_NO_FATAL_FAILURE(SignIn());
    GameServiceViews& views = *GameServiceViews::_gameServiceViews;
    GameEvents::UnlockAchievement(4);
    GooglePlayLeaderboards& boards = *GooglePlayLeaderboards::_gpLeaderboards;
    // The best value sits in the middle, so neither the first nor the last report can pass for the
    // best. The values are hundredths of a percent: 9100 is shown as 91.00%, and the latest list
    // runs from the newest, 7750, back to 8525.
    for (std::int64_t accuracy : {8525, 9100, 7750})
        boards.UpdateLeaderboard(boards.accuracyLeaderboard, accuracy);
    backend.RunFrames(1);

    GooglePlayAchievements::_gpAchievements->DisplayGpAchievements();
    EXPECT_FALSE(views.viewOpen);  // the service answers between frames
    backend.RunFrames(1);
    ASSERT_TRUE(views.viewOpen);
    EXPECT_TRUE(views.viewCanvas->enabled());
    EXPECT_EQ(views.headerText->text(), "Achievements");
    EXPECT_EQ(views.rows[4].title->text(), "Accuracy");
    EXPECT_EQ(views.rows[4].status->text(), "UNLOCKED");
    EXPECT_EQ(views.rows[4].detail->text().rfind("on ", 0), 0u);
    EXPECT_EQ(views.rows[0].status->text(), "LOCKED");

    refs.inputActions->KeyDown("Escape");
    backend.RunFrames(1);
    refs.inputActions->KeyUp("Escape");
    backend.RunFrames(1);
    EXPECT_FALSE(views.viewOpen);
    EXPECT_FALSE(views.viewCanvas->enabled());

    boards.DisplayLeaderboards();
    backend.RunFrames(1);
    EXPECT_EQ(views.headerText->text(), "Leaderboards");
    EXPECT_EQ(views.rows[4].status->text(), "BEST 91.00%");
    EXPECT_EQ(views.rows[4].detail->text(), "latest 77.50%, 91.00%, 85.25%");
    EXPECT_EQ(views.rows[0].status->text(), "-");
}

TEST_F(GameServicesTest, SignedOutTheViewsSaySoAndShowNothingEarned) {
    online.service.SetMode(LocalGameService::Mode::Offline);
    backend.RunSeconds(1.5);
    GameEvents::UnlockAchievement(1);  // the local badge only
    GooglePlayAchievements::_gpAchievements->DisplayGpAchievements();
    backend.RunFrames(1);
    const GameServiceViews& views = *GameServiceViews::_gameServiceViews;
    ASSERT_TRUE(views.viewOpen);
    EXPECT_EQ(views.noticeText->text().rfind("Not signed in", 0), 0u);
    // Includes row 1, whose badge was just unlocked locally: the rows follow the service, not the
    // game's own badges.
    for (const GameServiceViews::Row& row : views.rows) EXPECT_EQ(row.status->text(), "LOCKED");
}

// Opened from the hiscores page, the view comes over it and back closes the view alone.
TEST_F(GameServicesTest, BackFromTheViewReturnsToThePageThatOpenedIt) {
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_TRUE(
        backend.RunUntil([] { return MainMenuOptions::_mainMenuOptions->homeScreenActive; }, 1200));
    MainMenuOptions::_mainMenuOptions->ViewLeaderboards();
    backend.RunFrames(1);
    HiscoresManager& hiscores = *HiscoresManager::_hiscoresManager;
    ASSERT_TRUE(hiscores.hiscoresActive);
    hiscores.OpenGlobalHiScores();
    backend.RunFrames(1);
    const GameServiceViews& views = *GameServiceViews::_gameServiceViews;
    ASSERT_TRUE(views.viewOpen);
    EXPECT_EQ(views.headerText->text(), "Leaderboards");

    refs.inputActions->KeyDown("Escape");
    backend.RunFrames(1);
    refs.inputActions->KeyUp("Escape");
    backend.RunFrames(1);
    // One key press must close one layer. If the page under the view reacted to it too,
    // hiscoresActive would be false here.
    EXPECT_FALSE(views.viewOpen);
    EXPECT_TRUE(hiscores.hiscoresActive);
    EXPECT_TRUE(hiscores.hiscoresCanvas->enabled());
}

}  // namespace
