/*
 * Checks what happens on an object when the glass bursts: a listener hears the event and calls the
 * actions beside it, which sound an alarm and loop an animation after a delay. Most tests use one
 * hand-built object, fire GameEvents directly and step the headless backend to moments just before
 * and after each expected change. The last one uses the beacons of the built scene. Resets are
 * tried before, during and after the alarm's run, because state left over from one burst would
 * spoil the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetPieceFixture.h"
#include "core/GameEvents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/AlarmAudioTrigger.h"
#include "scene/ISmashGlassAction.h"
#include "scene/PlayLoopedAnim.h"
#include "scene/SmashGlassListener.h"

namespace {

// An action that notes its name when the glass bursts.
class NotingAction : public eng::Component, public ISmashGlassAction {
  public:
    NotingAction(std::vector<std::string>& notes, std::string name)
        : notes_(notes), name_(std::move(name)) {}
    // Notes at once, without a delay, so the order of the calls can be read straight after the
    // event with no frame run.
    void TriggerAction() override { notes_.push_back(name_); }

  private:
    std::vector<std::string>& notes_;
    std::string name_;
};

// Built on the first call and shared from then on; the state count keeps later calls from adding
// the states twice. Being static, it outlives the scenes whose animators point to it. The stop
// transition may also be taken from Off itself, so a stop that comes with nothing looping still
// has somewhere to go.
const eng::AnimatorController& LoopController() {
    static eng::AnimatorController c("Test Loop");
    if (c.stateCount() > 0) return c;
    c.AddTrigger("go");
    c.AddTrigger("stop");
    c.AddState("Off", nullptr);
    c.AddState("Looping", &c.AddClip("loop", 0.5f, true));
    c.AddTransition("Off", "Looping").If("go");
    c.AddAnyStateTransition("Off").If("stop").CanTransitionToSelf();
    return c;
}

// One object that hears the burst: an alarm, a looped animation and the listener.
class SmashGlassActionsTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The volume and the trigger names are set before Wake; the alarm's volDefault is later
    // expected to be this 0.6, and the names must match the controller's triggers. The noting
    // actions sit on either side of the alarm and the loop, so the listener should hold four
    // actions with those two at 1 and 2.
    void SetUp() override {
        eng::Time::Reset();
        eng::GameObject& go = scene.CreateObject("Alarm");
        source = &go.AddComponent<eng::AudioSource>();
        source->clip = &eng::AudioLibrary::Get("sfx.alarm.loop");
        source->loop = true;
        source->volume = 0.6f;
        animator = &go.AddComponent<eng::Animator>();
        animator->controller = &LoopController();
        go.AddComponent<NotingAction>(notes, "first");
        alarm = &go.AddComponent<AlarmAudioTrigger>();
        loop = &go.AddComponent<PlayLoopedAnim>();
        loop->loopAnimTriggerString = "go";
        loop->endAnimTriggerString = "stop";
        go.AddComponent<NotingAction>(notes, "last");
        listener = &go.AddComponent<SmashGlassListener>();
        scene.Wake();
        backend.RunFrames(1);
    }
    void TearDown() override { eng::Time::Reset(); }

    eng::Scene scene;
    eng::HeadlessBackend backend{scene, kFrame};
    std::vector<std::string> notes;
    eng::AudioSource* source = nullptr;
    eng::Animator* animator = nullptr;
    AlarmAudioTrigger* alarm = nullptr;
    PlayLoopedAnim* loop = nullptr;
    SmashGlassListener* listener = nullptr;
};

TEST_F(SmashGlassActionsTest, TheListenerCarriesOutTheActionsInTheOrderTheySitOnTheObject) {
    ASSERT_EQ(listener->_iSmashGlassAction.size(), 4u);
    EXPECT_EQ(listener->_iSmashGlassAction[1], alarm);
    EXPECT_EQ(listener->_iSmashGlassAction[2], loop);
    GameEvents::EnemiesCanEscape();
    EXPECT_EQ(notes, (std::vector<std::string>{"first", "last"}));
}

TEST_F(SmashGlassActionsTest, AnInactiveListenerDoesNotHearTheBurst) {
    listener->gameObject().SetActive(false);
    GameEvents::EnemiesCanEscape();
    EXPECT_TRUE(notes.empty());
}

TEST_F(SmashGlassActionsTest, TheAlarmSoundsAfterHalfASecondForTwoSecondsThenFadesOverThree) {
    EXPECT_FLOAT_EQ(alarm->volDefault, 0.6f);
    GameEvents::EnemiesCanEscape();
    backend.RunSeconds(0.45);
    EXPECT_FALSE(source->isPlaying());
    backend.RunSeconds(0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    backend.RunSeconds(1.9);
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    EXPECT_FALSE(alarm->fadingOut);
    backend.RunSeconds(1.5);  // half way through the fade
    EXPECT_TRUE(alarm->fadingOut);
    // The sound starts at 0.5 s and the fade at 2.5 s. This is 3.95 s after the burst, 1.45 s into
    // a fade of 3 s, so an even fade gives 0.6 * (1 - 1.45 / 3) = 0.31, within the tolerance.
    EXPECT_NEAR(source->volume, 0.3f, 0.02f);
    backend.RunSeconds(1.6);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    EXPECT_FALSE(alarm->fadingOut);
    // A reset after the alarm has faded gives it back its volume for the next burst.
    GameEvents::ResetTheGame();
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
}

TEST_F(SmashGlassActionsTest, AResetDuringTheFadeSilencesTheAlarmAndTheNextBurstPlaysItAgain) {
    GameEvents::EnemiesCanEscape();
    backend.RunSeconds(3.5);
    ASSERT_TRUE(alarm->fadingOut);
    GameEvents::ResetTheGame();
    backend.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(alarm->fadingOut);
    // The fade was 1 s in at the reset and had 2 s to go. Four seconds run past that end, so a
    // routine that survived the reset would have had time to show itself.
    backend.RunSeconds(4.0);
    EXPECT_FALSE(source->isPlaying());

    GameEvents::EnemiesCanEscape();
    backend.RunSeconds(0.55);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
}

TEST_F(SmashGlassActionsTest, TheLoopStartsHalfASecondAfterTheBurstAndEndsAtTheReset) {
    GameEvents::EnemiesCanEscape();
    backend.RunSeconds(0.45);
    EXPECT_TRUE(animator->IsInState("Off"));
    backend.RunSeconds(0.1);
    EXPECT_TRUE(animator->IsInState("Looping"));
    // Three seconds are six passes of the 0.5 s clip, so the state holds by looping and not
    // because the clip is still on its first pass.
    backend.RunSeconds(3.0);
    EXPECT_TRUE(animator->IsInState("Looping"));
    GameEvents::ResetTheGame();
    backend.RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Off"));
}

// The room's own beacons take a reset in the menus without carrying it over to the next burst.
class BeaconTest : public SetPieceFixture {};

TEST_F(BeaconTest, AResetInTheMenusDoesNotCutTheNextBurstsBeaconsShort) {
    GameEvents::ResetTheGame();
    backend.RunFrames(2);
    ASSERT_TRUE(StartAndBurst());
    // A stop left pending by the reset in the menus would have pulled the beacons out of their
    // loop by now.
    backend.RunSeconds(2.0);
    for (const char* name : {"Alarm", "Warning Light 1", "Warning Light 2"}) {
        eng::GameObject* beacon = scene.Find(name);
        ASSERT_NE(beacon, nullptr);
        EXPECT_TRUE(beacon->GetComponent<eng::Animator>()->IsInState("Flashing")) << name;
    }
}

}  // namespace
