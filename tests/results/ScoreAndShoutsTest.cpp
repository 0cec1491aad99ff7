/*
 * Raises global game events and checks what reaches the player: the running score, its HUD text,
 * the score badge and the shout widgets. ScoreTest reads the listener singleton and the hub's
 * achievements afterwards. The shout tests share ShoutFixture, which finds a widget by object name
 * and an animator by trigger name, so that text, animator state and scale can be compared. Texts
 * are read straight after an event, while animator states need some frames to run first. A shout
 * counts as hidden when its widget's local scale is zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "player/ChangeWeaponManager.h"
#include "results/AnnouncementsController.h"
#include "results/ScoreListener.h"
#include "tests/core/GameFixture.h"

namespace {

using testing_game::GameFixture;

class ScoreTest : public GameFixture {
  protected:
    ScoreListener& score() { return *ScoreListener::_scoreListener; }
    // Counts the entries equal to 0 instead of asking whether one exists, so that a badge raised
    // twice shows up as 2.
    int ScoreBadges() const {
        return static_cast<int>(std::count(hub.achievements.begin(), hub.achievements.end(), 0));
    }
};

TEST_F(ScoreTest, PointsAddUpInRaiseOrderOnTheHud) {
    GameEvents::UpdateTheScore(100);
    GameEvents::UpdateTheScore(350);
    EXPECT_EQ(score().score, 450);
    EXPECT_EQ(refs.scoreText->text(), "450");
    GameEvents::ResetTheGame();
    EXPECT_EQ(score().score, 0);
    EXPECT_EQ(refs.scoreText->text(), "0");
}

TEST_F(ScoreTest, TheScoreBadgeIsRaisedOnceAtTheThreshold) {
    // Ten points short of the threshold, so the next raise lands on it exactly and shows that
    // 90000 itself already earns the badge.
    GameEvents::UpdateTheScore(89990);
    EXPECT_EQ(ScoreBadges(), 0);
    GameEvents::UpdateTheScore(10);  // exactly 90000
    EXPECT_EQ(refs.scoreText->text(), "90000");
    EXPECT_EQ(ScoreBadges(), 1);
    // The total is now 90200: staying above the threshold must not raise the badge again.
    GameEvents::UpdateTheScore(200);
    EXPECT_EQ(ScoreBadges(), 1);
    // Not again in a later game of the same run.
    GameEvents::ResetTheGame();
    // From zero, this passes the threshold in a single step. The count stays at 1 because the
    // reset clears the score but not the memory of the badge.
    GameEvents::UpdateTheScore(95000);
    EXPECT_EQ(ScoreBadges(), 1);
}

struct ShoutCase {
    int kind;
    // The widget is looked up by this scene object name, the animator by the trigger parameter
    // below, so both strings must match the scene exactly.
    const char* widget;
    const char* trigger;
    std::vector<std::string> texts;
    // Whether announceSource should be playing five frames after the shout.
    bool fanfare;
};

class ShoutFixture : public GameFixture {
  protected:
    AnnouncementsController& shouts() {
        return *scene.Find("Shouts")->GetComponent<AnnouncementsController>();
    }
    const eng::Text& Widget(const char* name) {
        return *scene.Find(name)->GetComponent<eng::Text>();
    }
    // The animator that plays this shout.
    const eng::Animator* AnimatorOf(const char* trigger) {
        // A negative index means the controller lacks the parameter. The first animator that has
        // it wins, so a trigger name shared by two controllers would hide the later one.
        for (const eng::Animator* a : shouts().announceAnims)
            if (a->controller->FindParameter(trigger) >= 0) return a;
        return nullptr;
    }
};

class ShoutTest : public ShoutFixture, public ::testing::WithParamInterface<ShoutCase> {};

TEST_P(ShoutTest, EachKindWritesItsWidgetAndPlaysItsShout) {
    const ShoutCase& c = GetParam();
    const eng::Animator* animator = AnimatorOf(c.trigger);
    ASSERT_NE(animator, nullptr);
    std::vector<std::string> seen;
    // The longest list has 21 texts. With even, independent picks, 200 raises miss some text of it
    // about once in a thousand runs; a much smaller count would make the size check below flaky.
    for (int i = 0; i < 200; ++i) {
        GameEvents::TriggerAnnouncement(c.kind);
        const std::string& text = Widget(c.widget).text();
        ASSERT_NE(std::find(c.texts.begin(), c.texts.end(), text), c.texts.end()) << text;
        if (std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
    }
    // Every text of the list comes up.
    EXPECT_EQ(seen.size(), c.texts.size());
    // No frame is run inside the loop, so the animator gets its first chance here to act on the
    // triggers and scale the widget up.
    backend.RunFrames(5);
    EXPECT_EQ(animator->currentStateName(), "shout");
    EXPECT_GT(Widget(c.widget).gameObject().transform().localScale(), 0.0f);
    EXPECT_EQ(shouts().announceSource->isPlaying(), c.fanfare);
    backend.RunSeconds(2.0);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(Widget(c.widget).gameObject().transform().localScale(), 0.0f);
}

// Kind 1 is left out because its text depends on the weapon in hand; AnnouncementsTest covers it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShoutTest,
    ::testing::Values(
        ShoutCase{0,
                  "Small Shout",
                  "smallShout",
                  {"Kill", "Nice", "Ace", "Bodied", "Dealt With", "Dead", "Buh-Bye", "Adios",
                   "Smoked", "Dust", "Wasted"},
                  false},
        ShoutCase{2,
                  "Big Shout",
                  "bigShout",
                  {"BOOM BABY!",      "BOOYAKASHA!",    "BOOMSHAKALAKA!",
                   "BOOYA!",          "YIPPEE KI YAY!", "EAT LEAD SUCKER!",
                   "BIG BADDA-BOOM!", "DAAAAAAAAMN!",   "DAMN SON!",
                   "GAWD-DAMN!",      "KABLAMMO!",      "BLAKOW!!",
                   "BA-BOOM!",        "HELL YEAH!",     "GET SOME!",
                   "HASTA LA VISTA!", "SUCK IT!",       "WHOA!",
                   "QUIB-QUIB BOOM!", "GNARLY!",        "DID YOU SEE THAT!?"},
                  false},
        ShoutCase{3, "Danger Shout", "dangerShout", {"Caution", "Warning", "Danger"}, false},
        ShoutCase{4,
                  "Hurt Shout",
                  "hurtShout",
                  {"Ouch!", "Oomph!", "Gaah!", "Dammit!", "Eurgh!", "Hnnghh!", "Argh!"},
                  false},
        ShoutCase{5,
                  "Streak Shout",
                  "streakShout",
                  {"KILLING MACHINE!", "BORN TO KILL!", "EXTREME!!!!", "NATURAL BORN KILLER!",
                   "RUTHLESS!!!!", "UNSTOPPABLE!", "LIKE A TERMINATOR!", "TAKING OUT THE TRASH!",
                   "TAKING NO PRISONERS!", "QUIB THIS VIRUS!!!!", "KILLING FRENZY!!!",
                   "YOU ARE ON FIRE!", "YOU MAKE THIS LOOK EASY!", "YOU'RE A MACHINE!",
                   "VIRUS TERMINATOR!!!", "IN THE KILLING ZONE!", "DISHING OUT SOME PAIN!",
                   "YOU ARE CRUSHING IT!", "YOU'RE ON FIRE!!!!!"},
                  true}));

class AnnouncementsTest : public ShoutFixture {};

TEST_F(AnnouncementsTest, TheNewWeaponShoutNamesTheWeaponInHand) {
    const char* names[] = {"Pistol", "Assault Rifle", "Shotgun", "Flamethrower"};
    for (int w = 1; w < 4; ++w) {
        // No announcement is raised by hand here: changing the weapon has to bring up the shout by
        // itself.
        ChangeWeaponManager::_changeWeaponManager->UpdateWeaponType(w);
        EXPECT_EQ(Widget("Medium Shout").text(), names[w]);
    }
    // Writing the field directly changes the weapon without UpdateWeaponType, so the event on the
    // next line is what must read the current weapon and replace the last name, "Flamethrower".
    ChangeWeaponManager::_changeWeaponManager->currentWeapon = 0;
    GameEvents::TriggerAnnouncement(1);
    EXPECT_EQ(Widget("Medium Shout").text(), "Pistol");
}

TEST_F(AnnouncementsTest, ShoutsOfDifferentKindsShowTogether) {
    GameEvents::TriggerAnnouncement(0);
    GameEvents::TriggerAnnouncement(5);
    backend.RunFrames(5);
    EXPECT_EQ(AnimatorOf("smallShout")->currentStateName(), "shout");
    EXPECT_EQ(AnimatorOf("streakShout")->currentStateName(), "shout");
}

TEST_F(AnnouncementsTest, TheFanfareRestartsAndUnknownKindsShowNothing) {
    GameEvents::TriggerAnnouncement(5);
    backend.RunSeconds(0.3);
    // The fanfare is 0.3 seconds in, so a serial one higher together with a time of zero proves a
    // restart, which isPlaying alone could not show.
    const auto serial = shouts().announceSource->playSerial();
    GameEvents::TriggerAnnouncement(5);
    EXPECT_EQ(shouts().announceSource->playSerial(), serial + 1);
    EXPECT_EQ(shouts().announceSource->time(), 0.0f);

    // Lets the streak shout finish, as the scale checks below need every widget hidden beforehand.
    backend.RunSeconds(3.0);
    std::vector<std::string> before;
    for (const char* name :
         {"Small Shout", "Medium Shout", "Big Shout", "Danger Shout", "Hurt Shout", "Streak Shout"})
        before.push_back(Widget(name).text());
    // These two values lie just outside the handled kinds, 0 to 5.
    for (int kind : {6, -1}) GameEvents::TriggerAnnouncement(kind);
    backend.RunFrames(5);
    // Indexes the texts saved above, so both name lists must keep the same order.
    int i = 0;
    for (const char* name : {"Small Shout", "Medium Shout", "Big Shout", "Danger Shout",
                             "Hurt Shout", "Streak Shout"}) {
        EXPECT_EQ(Widget(name).text(), before[static_cast<std::size_t>(i++)]);
        EXPECT_EQ(Widget(name).gameObject().transform().localScale(), 0.0f);
    }
}

}  // namespace
