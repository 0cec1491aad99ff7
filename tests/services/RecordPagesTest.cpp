/*
 * Opens the hiscores and badges pages from the running game's main menu and checks how they open,
 * close, give way to the shop and show earned badges. Tests tap buttons looked up by their scene
 * names, run a frame so that the tap takes effect, and read the canvases, texts and flags of the
 * page managers. Unlocks enter through GameEvents or the score listener and show up in the badge
 * objects and in the hub's list of raised achievements. The set-up ends on the home screen, where
 * the tests begin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/FlowFixture.h"
#include "economy/IAPsEvents.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "results/ScoreListener.h"
#include "services/AchivementsManager.h"
#include "services/BadgeInformation.h"
#include "services/HiscoresManager.h"
#include "services/ServiceNotice.h"
#include "ui/MainMenuOptions.h"

namespace {

using testing_game::FlowFixture;

// The hiscores and badges pages, opened from the home screen.
class RecordPagesTest : public FlowFixture {
  protected:
    // The base set-up has to come first, as it prepares the scene that is then run to the menu. A
    // fatal failure here makes GoogleTest skip the test body, so the tests can rely on the home
    // screen being up.
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    }
    MainMenuOptions& menu() const { return *MainMenuOptions::_mainMenuOptions; }
    HiscoresManager& hiscores() const { return *HiscoresManager::_hiscoresManager; }
    AchivementsManager& badges() const { return *AchivementsManager::_achievementsManager; }
    BadgeInformation& badge(int id) const { return *badges().badgeInfo[id]; }
    const eng::Button& Find(const char* name) const {
        return *scene.Find(name)->GetComponent<eng::Button>();
    }
    void TapBadge(int id) {
        Tap(*badge(id).badgeRect);
        backend.RunFrames(1);
    }
    const std::string& Description() const { return badges().badgeDescriptiveBody->text(); }
    bool SelectorShown() const { return badges().badgeSelectorImage->enabled(); }
};

TEST_F(RecordPagesTest, EachPageOpensFromItsButtonAndItsBackLeadsHome) {
    struct Case {
        const char* button;
        const char* back;
        eng::Canvas* (*canvas)();
        bool (*active)();
    };
    // Lambdas without captures convert to the plain function pointers in Case, and they fetch the
    // manager when called, not when the table is built.
    const Case cases[] = {
        {"Hiscores Button", "Hiscores Back",
         [] { return HiscoresManager::_hiscoresManager->hiscoresCanvas; },
         [] { return HiscoresManager::_hiscoresManager->hiscoresActive; }},
        {"Badges Button", "Badges Back",
         [] { return AchivementsManager::_achievementsManager->achievementsCanvas; },
         [] { return AchivementsManager::_achievementsManager->achievementsActive; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(Find(c.button));
        backend.RunFrames(1);
        EXPECT_TRUE(c.canvas()->enabled());
        EXPECT_TRUE(c.active());
        EXPECT_FALSE(menu().homeMenuCanvas->enabled());
        Tap(Find(c.back));
        backend.RunFrames(1);
        EXPECT_FALSE(c.canvas()->enabled());
        EXPECT_FALSE(c.active());
        EXPECT_TRUE(menu().homeMenuCanvas->enabled());
    }
}

TEST_F(RecordPagesTest, TheBackKeyLeavesAPage) {
    Tap(Find("Hiscores Button"));
    backend.RunFrames(1);
    refs.inputActions->KeyDown("Escape");
    backend.RunFrames(1);
    refs.inputActions->KeyUp("Escape");
    backend.RunFrames(1);
    EXPECT_FALSE(hiscores().hiscoresActive);
    EXPECT_TRUE(menu().homeMenuCanvas->enabled());
}

// The shop in front hides an open page and brings it back when it closes; a closed page is
// left alone.
TEST_F(RecordPagesTest, AnOpenPageStepsAsideForTheShop) {
    // The closed pass guards against a shop that switches the page on when it closes: with open
    // false, the canvas must be disabled both during and after the shop.
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "page open" : "page closed");
        hiscores().SetHiscoreActiveState(open);
        badges().SetActiveState(false);
        IAPsEvents::StoreOpen(true);
        EXPECT_FALSE(hiscores().hiscoresCanvas->enabled());
        IAPsEvents::StoreOpen(false);
        EXPECT_EQ(hiscores().hiscoresCanvas->enabled(), open);
        EXPECT_FALSE(badges().achievementsCanvas->enabled());
    }
}

TEST_F(RecordPagesTest, OneBadgeIsSelectedAtATimeWithItsDescription) {
    Tap(Find("Badges Button"));
    backend.RunFrames(1);
    EXPECT_EQ(Description(), "- - - Click a badge for more info - - -");
    EXPECT_FALSE(SelectorShown());

    TapBadge(3);
    EXPECT_EQ(Description(), "Close Shave: You have not unlocked this badge yet");
    EXPECT_TRUE(SelectorShown());
    EXPECT_EQ(badges().badgeSelectorRect->layout().anchoredPosition.x,
              badge(3).badgeRect->layout().anchoredPosition.x);
    EXPECT_TRUE(badge(3).isSelected);

    // Unlocked before the tap, so the tap finds badge 1 earned and shows its unlockedDesc.
    // Selecting it also has to clear badge 3, since one frame serves all the badges.
    GameEvents::UnlockAchievement(1);
    TapBadge(1);
    EXPECT_EQ(Description(), badge(1).unlockedDesc);
    EXPECT_TRUE(badge(1).isSelected);
    EXPECT_FALSE(badge(3).isSelected);
    EXPECT_EQ(badges().badgeSelectorRect->layout().anchoredPosition.x,
              badge(1).badgeRect->layout().anchoredPosition.x);

    // A second tap on the selected badge works as a toggle: the prompt returns and the frame goes.
    TapBadge(1);
    EXPECT_EQ(Description(), "- - - Click a badge for more info - - -");
    EXPECT_FALSE(SelectorShown());
    EXPECT_FALSE(badge(1).isSelected);

    TapBadge(4);
    Tap(Find("Badges Back"));
    backend.RunFrames(1);
    EXPECT_FALSE(SelectorShown());
    for (BadgeInformation* b : badges().badgeInfo) EXPECT_FALSE(b->isSelected);
}

// The frame round a selected badge stays clear of every text on the page, and no two texts
// on it overlap, whichever badge is framed.
TEST_F(RecordPagesTest, TheBadgeFrameAndThePageTextsNeverOverlap) {
    // Strict comparisons let rectangles touch: one from x 0 with width 10 and one starting at x 10
    // give 10 < 10, which is false, so they do not overlap.
    const auto overlap = [](const eng::Widget::Rect& a, const eng::Widget::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    Tap(Find("Badges Button"));
    backend.RunFrames(1);
    std::vector<eng::Text*> texts;
    badges().achievementsCanvas->gameObject().GetComponentsInChildren<eng::Text>(texts);
    std::erase_if(texts, [](const eng::Text* t) { return !t->IsShown(); });
    // Without a minimum, an empty list would let the loops below pass without comparing anything.
    ASSERT_GE(texts.size(), static_cast<std::size_t>(AchivementsManager::kBadgeCount));
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(texts[i]->WorldRect(), texts[j]->WorldRect()))
                << "\"" << texts[i]->text() << "\" and \"" << texts[j]->text() << "\"";
    // Each pass taps a different badge, so the tap selects it and does not toggle the last one
    // off. The frame's rectangle is read after the tap, because the frame moves with the
    // selection.
    for (int id = 0; id < AchivementsManager::kBadgeCount; ++id) {
        SCOPED_TRACE(id);
        TapBadge(id);
        ASSERT_TRUE(SelectorShown());
        const eng::Widget::Rect frame = badges().badgeSelectorImage->WorldRect();
        for (const eng::Text* t : texts)
            EXPECT_FALSE(overlap(frame, t->WorldRect())) << "\"" << t->text() << "\"";
    }
}

TEST_F(RecordPagesTest, AnUnlockEarnsOnlyItsOwnBadgeWhichThenShowsWhite) {
    // Copied before the unlock, as the colour a badge must keep while locked and get back after
    // hovering.
    const eng::Color locked = badge(0).badgeImage->color;
    GameEvents::UnlockAchievement(3);
    for (int id = 0; id < AchivementsManager::kBadgeCount; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(badge(id).badgeIsUnlocked, id == 3);
        const eng::Color shown = badge(id).badgeImage->color;
        EXPECT_EQ(shown.r, id == 3 ? 1.0f : locked.r);
        EXPECT_EQ(badges().IsUnlocked(id), id == 3);
    }
    // Hovering lights a badge in its own way and the exit puts its colour back.
    const GlobalData& data = *GlobalData::_globalData;
    // Badge 3 is earned and badge 0 is not, so the pair covers both hover colours and both colours
    // to return to.
    badge(3).PointerOver();
    EXPECT_EQ(badge(3).badgeImage->color.g, data.badgeHighlightedColour.g);
    badge(0).PointerOver();
    EXPECT_EQ(badge(0).badgeImage->color.g, data.badgeLockedHoverColour.g);
    badge(3).PointerExit();
    badge(0).PointerExit();
    EXPECT_EQ(badge(3).badgeImage->color.g, 1.0f);
    EXPECT_EQ(badge(0).badgeImage->color.g, locked.g);
}

TEST_F(RecordPagesTest, TheOnlineControlsSayNobodyIsSignedIn) {
    struct Case {
        const char* page;
        const char* button;
        ServiceNotice* notice;
    };
    for (const Case& c : {Case{"Hiscores Button", "Leaderboards Button", hiscores().serviceNotice},
                          Case{"Badges Button", "Achievements Button", badges().serviceNotice}}) {
        SCOPED_TRACE(c.button);
        // The first pass ends on its page, so the second has to go back to the menu before its
        // page button can be tapped.
        menu().ReturnToMainMenu();
        Tap(Find(c.page));
        backend.RunFrames(1);
        EXPECT_FALSE(c.notice->noticeText->enabled());
        Tap(Find(c.button));
        backend.RunFrames(1);
        EXPECT_TRUE(c.notice->noticeText->enabled());
        EXPECT_NE(c.notice->noticeText->text().find("signed in"), std::string::npos);
        backend.RunSeconds(c.notice->showSeconds + 0.1);
        EXPECT_FALSE(c.notice->noticeText->enabled());
    }
}

// The score badge is earned once; one already earned (loaded from the save) is not raised
// again when a later game reaches the score.
TEST_F(RecordPagesTest, TheScoreBadgeIsRaisedOnlyWhileItIsLocked) {
    ScoreListener& score = *ScoreListener::_scoreListener;
    const int benchmark = game->GetScoreBenchmark();
    // The first call reaches the benchmark and raises badge 0; the second is made with the badge
    // already earned and must add nothing, hence a list of exactly one entry.
    score.UpdateTheScore(benchmark);
    score.UpdateTheScore(10);
    EXPECT_EQ(hub.achievements, std::vector<int>{0});
    EXPECT_TRUE(badges().IsUnlocked(0));

    // Empties the list of raised events while badge 0 stays earned, so the last check sees the
    // second game's events alone.
    hub.achievements.clear();
    score.ResetToDefaultState();
    score.UpdateTheScore(benchmark);
    EXPECT_TRUE(hub.achievements.empty());
}

}  // namespace
