/*
 * Plays small animator controllers on real scene objects and checks the outcome frame by frame:
 * state changes, curve poses, events, resets and allocations. A test takes the shared enemy
 * controller or builds its own, hands it to a Rig, wakes the scene, then alternates parameter
 * changes with runs of a few headless frames. Parameters are set between frames and take effect in
 * the next one. Controllers are passed by pointer, so each must outlive the animators playing it.
 * Most expected values rest on frames of 0.125 s, a power of two whose sums carry no rounding.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/CountingAllocator.h"

namespace {

using eng::AnimatedProperty;
using eng::Interpolation;

// Counts the events it receives by name; optionally switches its animator off at one of them.
class EventCounter : public eng::Component, public eng::AnimationEventReceiver {
  public:
    std::map<std::string, int> counts;
    std::vector<eng::AnimationEvent> received;
    std::string disableAt;
    // Not owned. While this is null the receiver only records, as with the extra receivers some
    // tests add; Rig points its own counter at its own animator.
    eng::Animator* animator = nullptr;

    // The event is recorded before the animator is switched off, so the event that stops playback
    // is itself counted.
    void OnAnimationEvent(const eng::AnimationEvent& e) override {
        ++counts[e.functionName];
        received.push_back(e);
        if (animator && e.Is(disableAt)) animator->SetEnabled(false);
    }
    // Uses find, not the map's own operator[], so asking about an event that never arrived gives 0
    // without inserting an entry, and the method can stay const.
    int operator[](const std::string& name) const {
        auto it = counts.find(name);
        return it == counts.end() ? 0 : it->second;
    }
};

// An enemy-like controller: idle, walk (float), attack (bool), swing (int), hit (trigger, only
// from idle and walk, back by exit time) and death (any state, bool).
struct EnemyController {
    eng::AnimatorController c{"enemy"};
    EnemyController() {
        c.AddBool("isAttacking");
        // Starts as true because death is entered from any state when isAlive is false; with a
        // false default a fresh animator would go to death instead of staying in idle.
        c.AddBool("isAlive", true);
        c.AddFloat("moveSpeed", 0.0f);
        c.AddInt("randAnim");
        c.AddTrigger("gotShot");
        // The clip references taken here are used only after the later AddClip calls, so this
        // relies on adding a clip not moving the earlier ones.
        auto& idle = c.AddClip("idle", 1.0f, true);
        idle.AddEvent(0.0f, "IdleStart");
        auto& walk = c.AddClip("walk", 1.0f, true);
        walk.AddCurve("Body", AnimatedProperty::PositionX, {{0, 0}, {1, 1}});
        auto& attack = c.AddClip("attack", 0.5f, true);
        attack.AddEvent(0.25f, "TriggerPlayerDamage");
        auto& hit = c.AddClip("hit", 0.5f, false);
        hit.AddEvent(0.0f, "HitStart");
        auto& death = c.AddClip("death", 1.0f, false);
        death.AddCurve("Body", AnimatedProperty::Rotation, {{0, 0}, {1, 90}});
        death.AddEvent(1.0f, "ReturnEnemyToObjectPool");
        auto& swing = c.AddClip("swing", 1.0f, true);
        // The tests expect a fresh, rebound or re-enabled animator to be in idle, the state added
        // first.
        c.AddState("idle", &idle);
        // moveSpeed both opens the transition into walk and scales its playback: at 2, a frame of
        // 0.125 s moves the clip on by 0.25 s.
        c.AddState("walk", &walk).SpeedParameter("moveSpeed");
        c.AddState("attack", &attack);
        c.AddState("hit", &hit);
        c.AddState("death", &death);
        c.AddState("swing", &swing);
        c.AddAnyStateTransition("death").IfNot("isAlive");
        c.AddTransition("death", "idle").If("isAlive");
        c.AddTransition("idle", "hit").If("gotShot");
        c.AddTransition("walk", "hit").If("gotShot");
        // Exit times are in clip lengths, not seconds: 1.0 on the 0.5 s hit clip is reached after
        // four frames of 0.125 s.
        c.AddTransition("hit", "idle").ExitTime(1.0f);
        c.AddTransition("idle", "attack").If("isAttacking");
        c.AddTransition("attack", "idle").IfNot("isAttacking");
        // Both directions share the 0.1 threshold, so a steady moveSpeed cannot satisfy the two at
        // once and bounce the controller between idle and walk.
        c.AddTransition("idle", "walk").Greater("moveSpeed", 0.1f);
        c.AddTransition("walk", "idle").Less("moveSpeed", 0.1f);
        c.AddTransition("idle", "swing").Equals("randAnim", 2);
        c.AddTransition("swing", "idle").NotEquals("randAnim", 2);
    }
};

// An object with a body, spikes on the body and eyes, animated from the root.
struct Rig {
    // Members are initialised in the order of declaration, so the scene must come before the
    // backend and objects that use it, and each parent before its children. The object names form
    // the paths that curves look up, such as Body/Spikes.
    eng::Scene scene;
    eng::HeadlessBackend backend{scene, 0.125f};
    eng::GameObject& root = scene.CreateObject("enemy");
    eng::GameObject& body = scene.CreateObject("Body", &root);
    eng::GameObject& spikes = scene.CreateObject("Spikes", &body);
    eng::GameObject& eyes = scene.CreateObject("Eyes", &body);
    eng::SpriteRenderer& spikesRenderer = spikes.AddComponent<eng::SpriteRenderer>();
    eng::Animator& animator = root.AddComponent<eng::Animator>();
    // Sits on the same object as the animator, because events reach the receivers of that object
    // and not those of its children.
    EventCounter& events = root.AddComponent<EventCounter>();

    // Keeps only the address of the controller, so the caller's controller must be declared before
    // the rig and outlive it.
    explicit Rig(const eng::AnimatorController& controller) {
        animator.controller = &controller;
        events.animator = &animator;
    }
    // Kept apart from construction so that a test can first change the speed, add receivers or
    // move the body. Transform values set before this call are the ones the animator later
    // restores.
    void Start() { scene.Wake(); }
    void Run(int frames) { backend.RunFrames(frames); }
};

class AnimatorTest : public ::testing::Test {
  protected:
    // The time scale is global, and one test leaves it at zero; without this reset, animators on
    // game time would stand still in the tests that follow.
    void TearDown() override { eng::Time::SetTimeScale(1.0f); }
    EnemyController enemy;
};

TEST_F(AnimatorTest, TransitionsOnEachKindOfCondition) {
    struct Case {
        const char* what;
        std::function<void(eng::Animator&)> set;
        const char* state;
        std::function<void(eng::Animator&)> undo;
    };
    // Each undo makes the matching way back to idle true. For randAnim that is any value other
    // than 2, so 3 serves as well as the default.
    const Case cases[] = {
        {"bool If", [](eng::Animator& a) { a.SetBool("isAttacking", true); }, "attack",
         [](eng::Animator& a) { a.SetBool("isAttacking", false); }},
        {"float Greater", [](eng::Animator& a) { a.SetFloat("moveSpeed", 1.0f); }, "walk",
         [](eng::Animator& a) { a.SetFloat("moveSpeed", 0.0f); }},
        {"int Equals", [](eng::Animator& a) { a.SetInteger("randAnim", 2); }, "swing",
         [](eng::Animator& a) { a.SetInteger("randAnim", 3); }},
        {"bool IfNot from any state", [](eng::Animator& a) { a.SetBool("isAlive", false); },
         "death", [](eng::Animator& a) { a.SetBool("isAlive", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(enemy.c);
        rig.Start();
        // Two frames with untouched parameters show that idle is not left by itself, so the later
        // change of state comes from the parameter just set.
        rig.Run(2);
        EXPECT_TRUE(rig.animator.IsInState("idle"));
        c.set(rig.animator);
        rig.Run(1);
        EXPECT_EQ(rig.animator.currentStateName(), c.state);
        rig.Run(3);
        EXPECT_EQ(rig.animator.currentStateName(), c.state);  // a held condition stays put
        c.undo(rig.animator);
        rig.Run(1);
        EXPECT_EQ(rig.animator.currentStateName(), "idle");
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Rig rig(enemy.c);
    rig.Start();
    rig.Run(1);
    rig.animator.SetTrigger("gotShot");
    // This frame only enters hit, at time 0. The four frames after it add up to 0.5 s, the whole
    // clip.
    rig.Run(1);
    EXPECT_TRUE(rig.animator.IsInState("hit"));
    rig.Run(4);  // the hit clip is 0.5 s: exit time 1 takes it back
    EXPECT_TRUE(rig.animator.IsInState("idle"));
    // A trigger that was still set would send idle back into hit within these frames and raise
    // HitStart to 2.
    rig.Run(8);
    EXPECT_TRUE(rig.animator.IsInState("idle"));
    EXPECT_EQ(rig.events["HitStart"], 1);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesItOrItIsReset) {
    Rig rig(enemy.c);
    rig.Start();
    rig.animator.SetBool("isAttacking", true);
    rig.Run(1);
    ASSERT_TRUE(rig.animator.IsInState("attack"));
    rig.animator.SetTrigger("gotShot");  // attack has no transition on it
    rig.Run(5);
    EXPECT_TRUE(rig.animator.IsInState("attack"));
    rig.animator.SetBool("isAttacking", false);
    rig.Run(1);  // attack -> idle -> hit in one frame
    EXPECT_TRUE(rig.animator.IsInState("hit"));

    // Hit needs four frames to reach its exit time, so five are enough to be back in idle before
    // the second half begins.
    rig.Run(5);
    rig.animator.SetBool("isAttacking", true);
    rig.Run(1);
    rig.animator.SetTrigger("gotShot");
    // Resetting while still in attack removes the pending trigger, so the same way out as above
    // now ends in idle and HitStart keeps its count of 1.
    rig.animator.ResetTrigger("gotShot");
    rig.animator.SetBool("isAttacking", false);
    rig.Run(3);
    EXPECT_TRUE(rig.animator.IsInState("idle"));
    EXPECT_EQ(rig.events["HitStart"], 1);
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClip) {
    Rig rig(enemy.c);
    rig.Start();
    rig.Run(1);
    rig.animator.SetTrigger("gotShot");
    rig.Run(1);  // enters hit at its start
    rig.Run(3);  // 0.375 s of 0.5
    EXPECT_TRUE(rig.animator.IsInState("hit"));
    // The frame that entered hit added no time, so three frames give 0.375 s, and 0.375 / 0.5 is
    // 0.75. The fourth frame reaches 1.0 and leaves.
    EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.75f);
    rig.Run(1);
    EXPECT_TRUE(rig.animator.IsInState("idle"));
}

// The transitions are not tried every frame: a condition set long before its exit time, and
// an exit time reached with no parameter change, must still fire on the frame they hold.
TEST_F(AnimatorTest, ExitTimesFireWhenReachedWhenEverTheirConditionWasSet) {
    eng::AnimatorController controller("exits");
    controller.AddTrigger("go");
    auto& loop = controller.AddClip("loop", 1.0f, true);
    controller.AddState("a", &loop);
    // States b and c have no clip and no way out, so the animator stays where it landed and the
    // final state can be read after the loop.
    controller.AddState("b", nullptr);
    controller.AddState("c", nullptr);
    // Both parts must hold together. The normalised time keeps growing past 1 on a looping clip,
    // so 1.5 means halfway through the second pass.
    controller.AddTransition("a", "b").If("go").ExitTime(1.5f);
    controller.AddTransition("a", "c").ExitTime(3.0f);
    struct Case {
        int setAtFrame;  // -1: never
        int framesToLeave;
        const char* state;
    };
    // Frames of 0.125 s: 1.5 passes at frame 12, 3 passes at frame 24.
    for (const Case c : {Case{-1, 24, "c"}, Case{2, 12, "b"}, Case{16, 17, "b"}}) {
        // Set at frame 2, the trigger waits until frame 12. Set before the step that follows frame
        // 16, when two passes are already over, it is used by that step, which makes 17. Never
        // set, only the exit at 3.0 can fire.
        SCOPED_TRACE(c.setAtFrame);
        Rig rig(controller);
        rig.Start();
        int frame = 0;
        // The cap of 40 frames ends the loop if no transition fires, so the test fails on the
        // count instead of hanging.
        while (rig.animator.IsInState("a") && frame < 40) {
            if (frame == c.setAtFrame) rig.animator.SetTrigger("go");
            rig.Run(1);
            ++frame;
        }
        EXPECT_EQ(frame, c.framesToLeave);
        EXPECT_EQ(rig.animator.currentStateName(), c.state);
    }
}

// An exit time fires on the very frame the normalised time (clip seconds over the clip's
// length, as a float) reaches it: the frame is worked out here by adding up the steps.
TEST_F(AnimatorTest, ExitTimesFireOnTheFrameTheNormalisedTimeReachesThem) {
    for (const float length : {1.0f, 0.7f, 1.0f / 3.0f, 2.5f, 0.05f}) {
        // 0.9999999f lies just below 1 and 1.0f / 3.0f has no exact float, so a small difference
        // in rounding could move the exit to a neighbouring frame.
        for (const float exit : {0.3f, 1.0f / 3.0f, 0.9999999f, 1.0f, 1.5f, 2.2f}) {
            for (const float delta : {1.0f / 60.0f, 0.1f, 0.125f, 1.0f / 30.0f}) {
                SCOPED_TRACE(testing::Message()
                             << "length " << length << " exit " << exit << " delta " << delta);
                eng::AnimatorController controller("exit");
                auto& clip = controller.AddClip("loop", length, true);
                controller.AddState("a", &clip);
                controller.AddState("b", nullptr);
                controller.AddTransition("a", "b").ExitTime(exit);
                int expected = 0;
                double time = 0.0;
                // Time is summed and divided in double and only then narrowed to float for the
                // comparison; another order of rounding could give another frame. With length
                // 0.05, exit 0.3 and steps of 0.1, the first step already reaches 2 passes, so one
                // frame is expected.
                while (static_cast<float>(time / static_cast<double>(length)) < exit) {
                    time += static_cast<double>(delta);
                    ++expected;
                }
                Rig rig(controller);
                rig.backend.SetDelta(delta);
                rig.Start();
                int frame = 0;
                // The slowest case, 2.2 passes of 2.5 s in steps of 1/60 s, needs about 330
                // frames, well under the cap.
                while (rig.animator.IsInState("a") && frame < 1000) {
                    rig.Run(1);
                    ++frame;
                }
                EXPECT_EQ(frame, expected);
            }
        }
    }
}

// A looping clip's pose after many passes, and after one step across several, is the pose at
// the same point of its first pass.
TEST_F(AnimatorTest, LoopingPoseWrapsPassByPassAndAcrossLongSteps) {
    struct Case {
        float delta;
        int frames;
        float x;  // walk: PositionX runs 0 to 1 over each 1 s pass
    };
    for (const Case c : {Case{0.125f, 41, 0.125f}, Case{3.25f, 1, 0.25f}, Case{3.25f, 3, 0.75f}}) {
        SCOPED_TRACE(c.delta * c.frames);
        Rig rig(enemy.c);
        rig.Start();
        // Play enters walk at once, so the first frame already moves the clip and the whole
        // running time counts. 41 frames of 0.125 s make 5.125 s, so x is 0.125; three steps of
        // 3.25 s make 9.75 s, so x is 0.75.
        rig.animator.Play("walk");
        // At the default of 0 the clip would not advance, and the transition back to idle would
        // hold.
        rig.animator.SetFloat("moveSpeed", 1.0f);
        rig.backend.SetDelta(c.delta);
        rig.Run(c.frames);
        ASSERT_TRUE(rig.animator.IsInState("walk"));
        EXPECT_NEAR(rig.body.transform().localPosition().x, c.x, 1e-4f);
    }
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScalePlayback) {
    struct Case {
        float moveSpeed;
        float animatorSpeed;
        float expected;  // normalised time after 2 frames of 0.125 s in walk
    };
    for (const Case c : {Case{1, 1, 0.25f}, Case{2, 1, 0.5f}, Case{2, 0.5f, 0.25f}}) {
        Rig rig(enemy.c);
        rig.animator.speed = c.animatorSpeed;
        rig.Start();
        rig.animator.SetFloat("moveSpeed", c.moveSpeed);
        // This frame enters walk at time 0, so only the two frames run below count towards the
        // expected time.
        rig.Run(1);
        ASSERT_TRUE(rig.animator.IsInState("walk"));
        rig.Run(2);
        // The factors multiply: 0.25 s of frames times moveSpeed 2 times animator speed 0.5 is
        // again 0.25.
        EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), c.expected)
            << "moveSpeed " << c.moveSpeed << " speed " << c.animatorSpeed;
        // PositionX runs linearly from 0 to 1 over the 1 s clip, so x equals the normalised time.
        EXPECT_FLOAT_EQ(rig.body.transform().localPosition().x, c.expected);
    }
}

TEST_F(AnimatorTest, CurvesAnimateChildrenFoundByPath) {
    // The checks compare sprite addresses, so three sprites alike but for their names can be told
    // apart. The clip is given their pointers, so they are declared before the controller and
    // outlive it.
    const eng::Sprite a("a", 4, 4, {0.5f, 0.5f}, 100, nullptr);
    const eng::Sprite b("b", 4, 4, {0.5f, 0.5f}, 100, nullptr);
    const eng::Sprite c("c", 4, 4, {0.5f, 0.5f}, 100, nullptr);
    eng::AnimatorController controller("pose");
    auto& clip = controller.AddClip("pose", 1.0f, false);
    // Sprite keys hold an index into the list given beside them. A Step key keeps its value until
    // the next key, and on/off curves switch at a key without blending. The key times differ so
    // that each check below can catch its own curve just before or just after a change.
    clip.AddCurve("", AnimatedProperty::Scale, {{0, 1}, {1, 3}})
        .AddCurve("Body", AnimatedProperty::PositionX, {{0, 0}, {1, 2}})
        .AddCurve("Body", AnimatedProperty::PositionY, {{0, 0, Interpolation::Step}, {0.5f, 1}})
        .AddCurve("Body", AnimatedProperty::Rotation, {{0, 0, Interpolation::Smooth}, {1, 90}})
        .AddColorCurve("Body/Spikes", {{0, eng::Color::White()}, {1, {1, 0, 0, 0}}})
        .AddSpriteCurve("Body/Spikes", {&a, &b, &c}, {{0, 0}, {0.3f, 1}, {0.6f, 2}})
        .AddCurve("Body/Spikes", AnimatedProperty::RendererEnabled, {{0, 1}, {0.5f, 0}})
        .AddCurve("Body/Eyes", AnimatedProperty::Active, {{0, 1}, {0.75f, 0}});
    controller.AddState("pose", &clip);
    Rig rig(controller);
    rig.backend.SetDelta(0.25f);
    rig.Start();

    rig.Run(1);  // t = 0.25
    EXPECT_FLOAT_EQ(rig.root.transform().localScale(), 1.5f);
    EXPECT_FLOAT_EQ(rig.body.transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(rig.body.transform().localPosition().y, 0.0f);
    // Smooth easing is 3t² - 2t³; at t = 0.25 that is 0.1875 - 0.03125 = 0.15625 of the 90
    // degrees.
    EXPECT_FLOAT_EQ(rig.body.transform().localRotation(), 90.0f * 0.15625f);  // eased
    EXPECT_EQ(rig.spikesRenderer.sprite, &a);
    EXPECT_TRUE(rig.spikesRenderer.enabled);

    rig.Run(1);  // t = 0.5
    EXPECT_FLOAT_EQ(rig.body.transform().localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(rig.body.transform().localRotation(), 45.0f);
    // Halfway from white (1, 1, 1, 1) to (1, 0, 0, 0), so alpha is blended along with the colour
    // channels. 0.5 is exact in a float, which allows a plain equality check.
    EXPECT_EQ(rig.spikesRenderer.color, (eng::Color{1, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(rig.spikesRenderer.sprite, &b);
    // The key lies exactly at 0.5 and already counts on the frame that reaches it.
    EXPECT_FALSE(rig.spikesRenderer.enabled);
    EXPECT_TRUE(rig.eyes.activeSelf());

    rig.Run(1);  // t = 0.75
    EXPECT_EQ(rig.spikesRenderer.sprite, &c);
    EXPECT_FALSE(rig.eyes.activeSelf());

    rig.Run(4);  // past the end: the clip holds its last pose
    EXPECT_FLOAT_EQ(rig.body.transform().localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(rig.root.transform().localScale(), 3.0f);
    EXPECT_EQ(rig.spikesRenderer.color, (eng::Color{1, 0, 0, 0}));
}

// An event at 0 fires on entry and again at each wrap, one at the clip's end when the end is
// reached. One 10 s step over the looping 1 s clip therefore gives 11 starts (0, 1, ... 10), 10
// mids (0.5 ... 9.5) and 10 ends (1 ... 10). The non-looping clip fires each event once, however
// far the step overshoots.
TEST_F(AnimatorTest, EventsFireOncePerPass) {
    struct Case {
        const char* what;
        bool loop;
        float delta;
        int frames;
        int start, mid, end;
    };
    const Case cases[] = {
        {"non-looping, small steps", false, 0.125f, 24, 1, 1, 1},
        {"non-looping, one huge step", false, 10.0f, 1, 1, 1, 1},
        {"looping across wraps", true, 0.125f, 20, 3, 3, 2},  // 2.5 s of a 1 s clip
        {"looping, one huge step", true, 10.0f, 1, 11, 10, 10},
        {"looping, steps that skip the wrap point", true, 0.3f, 9, 3, 3, 2},  // 2.7 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::AnimatorController controller("events");
        auto& clip = controller.AddClip("clip", 1.0f, c.loop);
        // The events are added out of time order; the counts must not depend on the order of these
        // calls.
        clip.AddEvent(0.5f, "mid").AddEvent(1.0f, "end").AddEvent(0.0f, "start");
        controller.AddState("clip", &clip);
        Rig rig(controller);
        rig.backend.SetDelta(c.delta);
        rig.Start();
        rig.Run(c.frames);
        EXPECT_EQ(rig.events["start"], c.start);
        EXPECT_EQ(rig.events["mid"], c.mid);
        EXPECT_EQ(rig.events["end"], c.end);
    }
}

TEST_F(AnimatorTest, EventsCarryArgumentsToEveryReceiverOfTheObject) {
    eng::AnimatorController controller("args");
    auto& clip = controller.AddClip("clip", 1.0f, false);
    clip.AddEvent(0.1f, "TriggerGlassCrack", 3)
        .AddEvent(0.2f, "SetAnimFloat", 1.5f)
        .AddEvent(0.3f, "SetAnimTrigger", std::string("playFlair"))
        .AddEvent({0.4f, "SetAnimBool", 1, 0.0f, "tempInvincible"});
    controller.AddState("clip", &clip);
    Rig rig(controller);
    // Both counters on the root must hear all the events, while the one on the child must hear
    // none. Their animator pointer stays null, so they cannot switch anything off.
    EventCounter& second = rig.root.AddComponent<EventCounter>();
    EventCounter& onChild = rig.body.AddComponent<EventCounter>();
    rig.Start();
    // Four frames reach 0.5 s, past the last event at 0.4. The received list is then in order of
    // event time, which the indexes below rely on.
    rig.Run(4);
    ASSERT_EQ(rig.events.received.size(), 4u);
    EXPECT_EQ(rig.events.received[0].intParameter, 3);
    EXPECT_FLOAT_EQ(rig.events.received[1].floatParameter, 1.5f);
    EXPECT_EQ(rig.events.received[2].stringParameter, "playFlair");
    EXPECT_EQ(rig.events.received[3].stringParameter, "tempInvincible");
    EXPECT_EQ(rig.events.received[3].intParameter, 1);
    EXPECT_EQ(second.received.size(), 4u);
    EXPECT_TRUE(onChild.received.empty());
}

TEST_F(AnimatorTest, ReceiversAddedDuringPlayHearTheEventsFromThen) {
    eng::AnimatorController controller("late");
    auto& clip = controller.AddClip("clip", 0.5f, true);
    clip.AddEvent(0.25f, "beat");
    controller.AddState("clip", &clip);
    Rig rig(controller);
    rig.Start();
    rig.Run(4);  // 0.5 s: one beat
    // Added after the scene has woken and after the first beat. Eight more frames are two passes
    // of the 0.5 s clip, so the late receiver hears 2 beats and the first one 3 in total.
    EventCounter& late = rig.root.AddComponent<EventCounter>();
    rig.Run(8);  // two more
    EXPECT_EQ(rig.events["beat"], 3);
    EXPECT_EQ(late["beat"], 2);
}

TEST_F(AnimatorTest, AReceiverThatSwitchesTheAnimatorOffStopsItAtOnce) {
    eng::AnimatorController controller("stop");
    auto& clip = controller.AddClip("death", 1.0f, false);
    // Both events share the time 0.5. The first switches the animator off, and the second must
    // then not be delivered, although the same step has already reached it.
    clip.AddCurve("Body", AnimatedProperty::PositionX, {{0, 0}, {1, 1}})
        .AddEvent(0.5f, "ReturnEnemyToObjectPool")
        .AddEvent(0.5f, "after");
    controller.AddState("death", &clip);
    Rig rig(controller);
    rig.events.disableAt = "ReturnEnemyToObjectPool";
    rig.Start();
    rig.Run(3);  // t = 0.375
    const float x = rig.body.transform().localPosition().x;
    rig.Run(3);
    EXPECT_EQ(rig.events["ReturnEnemyToObjectPool"], 1);
    EXPECT_EQ(rig.events["after"], 0);
    EXPECT_FALSE(rig.animator.enabled());
    // The fourth frame reaches 0.5 and fires the event, yet x stays at the value of the third
    // frame: once a receiver has switched the animator off, the pose for that step is not written.
    EXPECT_FLOAT_EQ(rig.body.transform().localPosition().x, x);
}

TEST_F(AnimatorTest, EnteringAStateRestoresWhatOnlyOtherStatesAnimate) {
    Rig rig(enemy.c);
    // Set before Start, so 10 degrees is the value the animator restores. Of the enemy's clips
    // only death animates rotation, and none animates scale.
    rig.body.transform().SetLocalRotation(10.0f);
    rig.body.transform().SetLocalScale(2.0f);
    rig.Start();
    rig.animator.SetBool("isAlive", false);
    // The first frame enters death and the other five play 0.625 s, which turns the body to 56.25
    // degrees.
    rig.Run(6);
    ASSERT_TRUE(rig.animator.IsInState("death"));
    EXPECT_GT(rig.body.transform().localRotation(), 30.0f);
    rig.body.transform().SetLocalScale(4.0f);  // not animated by any clip: left alone
    rig.animator.SetBool("isAlive", true);
    rig.Run(1);
    EXPECT_TRUE(rig.animator.IsInState("idle"));
    EXPECT_FLOAT_EQ(rig.body.transform().localRotation(), 10.0f);
    EXPECT_FLOAT_EQ(rig.body.transform().localScale(), 4.0f);
}

TEST_F(AnimatorTest, RebindRestoresDefaultsAndBoundValues) {
    Rig rig(enemy.c);
    rig.body.transform().SetLocalPosition({5.0f, 1.0f});
    rig.Start();
    rig.animator.SetFloat("moveSpeed", 0.5f);
    rig.animator.SetInteger("randAnim", 7);
    rig.animator.SetTrigger("gotShot");
    rig.Run(4);  // hit first (trigger), then walk
    // Neither hit nor death has a transition on gotShot, so this trigger is still pending when
    // Rebind is called.
    rig.animator.SetTrigger("gotShot");
    rig.animator.SetBool("isAlive", false);
    rig.Run(3);
    ASSERT_TRUE(rig.animator.IsInState("death"));
    // Makes sure death has really turned the body; otherwise the check for 0 after Rebind would
    // prove nothing.
    ASSERT_NE(rig.body.transform().localRotation(), 0.0f);

    rig.animator.Rebind();
    EXPECT_TRUE(rig.animator.IsInState("idle"));
    EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.0f);
    EXPECT_TRUE(rig.animator.GetBool("isAlive"));
    EXPECT_FLOAT_EQ(rig.animator.GetFloat("moveSpeed"), 0.0f);
    EXPECT_EQ(rig.animator.GetInteger("randAnim"), 0);
    EXPECT_EQ(rig.body.transform().localPosition(), (eng::Vec2{5.0f, 1.0f}));
    EXPECT_FLOAT_EQ(rig.body.transform().localRotation(), 0.0f);
    // Read after Rebind and before the next frame: the start event of the new idle fires when the
    // next frames run, not inside Rebind, hence the one extra count below.
    const int idleStarts = rig.events["IdleStart"];
    rig.Run(2);
    EXPECT_TRUE(rig.animator.IsInState("idle"));  // the trigger went with the reset
    EXPECT_EQ(rig.events["IdleStart"], idleStarts + 1);
}

TEST_F(AnimatorTest, SwitchedOffItHoldsAndOnAgainItStartsOverWithItsParameters) {
    Rig rig(enemy.c);
    rig.Start();
    rig.animator.SetFloat("moveSpeed", 1.0f);
    rig.Run(3);
    ASSERT_TRUE(rig.animator.IsInState("walk"));
    const float x = rig.body.transform().localPosition().x;
    // Taken as a count instead of an assumed number. Walk has no events, so at this point
    // IdleStart is all the receiver has heard.
    const int idleStarts = rig.events["IdleStart"];

    rig.animator.SetEnabled(false);
    // Changes made while switched off are stored but not acted on: in the ten frames below the
    // animator stays in walk, although moveSpeed now calls for leaving it.
    rig.animator.SetFloat("moveSpeed", 0.0f);
    rig.animator.SetBool("isAttacking", true);
    rig.Run(10);
    EXPECT_TRUE(rig.animator.IsInState("walk"));
    EXPECT_FLOAT_EQ(rig.body.transform().localPosition().x, x);
    EXPECT_EQ(rig.events.received.size(), static_cast<std::size_t>(idleStarts));

    rig.animator.SetEnabled(true);
    // Switching on returns to idle at once, before a frame has run. The next frame goes on to
    // attack, and idle's event at 0 still fires although idle is left in that same frame.
    EXPECT_TRUE(rig.animator.IsInState("idle"));
    rig.Run(1);
    EXPECT_TRUE(rig.animator.IsInState("attack"));  // isAttacking was kept
    EXPECT_EQ(rig.events["IdleStart"], idleStarts + 1);
    EXPECT_FLOAT_EQ(rig.body.transform().localPosition().x, 0.0f);  // walk's pose is undone

    rig.root.SetActive(false);  // deactivating the object holds it the same way
    // This would take attack back to idle if the inactive object were still being updated.
    rig.animator.SetBool("isAttacking", false);
    rig.Run(3);
    EXPECT_TRUE(rig.animator.IsInState("attack"));
}

TEST_F(AnimatorTest, KeepStateOnDisableResumes) {
    Rig rig(enemy.c);
    rig.animator.keepStateOnDisable = true;
    rig.Start();
    rig.animator.SetFloat("moveSpeed", 1.0f);
    rig.Run(3);
    rig.animator.SetEnabled(false);
    rig.Run(3);
    rig.animator.SetEnabled(true);
    EXPECT_TRUE(rig.animator.IsInState("walk"));
    // Of the three frames before the switch-off, one entered walk and two played 0.25 s. The three
    // frames spent switched off add nothing.
    EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, GameTimeFreezesAtTimeScaleZeroUnscaledModeDoesNot) {
    Rig game(enemy.c);
    // Each rig has its own scene and backend, but the time scale applies to both, so only the
    // update mode can make them differ. They share one controller, since current state and
    // parameter values belong to the animator.
    Rig menu(enemy.c);
    menu.animator.updateMode = eng::Animator::UpdateMode::UnscaledTime;
    game.Start();
    menu.Start();
    game.animator.SetFloat("moveSpeed", 1.0f);
    menu.animator.SetFloat("moveSpeed", 1.0f);
    game.Run(1);
    menu.Run(1);
    eng::Time::SetTimeScale(0.0f);
    // With game time stopped, transitions wait too: this would lead to death on the next frame
    // that moves time on.
    game.animator.SetBool("isAlive", false);
    game.Run(4);
    menu.Run(4);
    EXPECT_TRUE(game.animator.IsInState("walk"));
    EXPECT_FLOAT_EQ(game.animator.normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(menu.animator.normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, BadNamesAreLoggedAndChangeNothing) {
    Rig rig(enemy.c);
    rig.Start();
    rig.animator.SetBool("noSuchBool", true);
    // Had a name of the wrong kind been accepted, isAttacking would read as true and the animator
    // would have moved on to attack.
    rig.animator.SetFloat("isAttacking", 1.0f);  // a bool, not a float
    rig.animator.SetTrigger("isAlive");
    rig.animator.Play("noSuchState");
    rig.Run(2);
    EXPECT_TRUE(rig.animator.IsInState("idle"));
    EXPECT_FALSE(rig.animator.GetBool("isAttacking"));
    EXPECT_TRUE(rig.animator.GetBool("isAlive"));
    EXPECT_FALSE(rig.animator.GetBool("noSuchBool"));
}

TEST_F(AnimatorTest, DestroyedAnimatorsLeaveAndLaterOnesStillPlay) {
    eng::Scene scene;
    eng::HeadlessBackend backend{scene, 0.125f};
    // Builds a root with a Body child, the target of walk's curve, and sets the controller before
    // the caller wakes the scene.
    auto make = [&](const char* name) -> eng::Animator& {
        auto& root = scene.CreateObject(name);
        scene.CreateObject("Body", &root);
        auto& a = root.AddComponent<eng::Animator>();
        a.controller = &enemy.c;
        return a;
    };
    eng::Animator& first = make("first");
    eng::Animator& second = make("second");
    scene.Wake();
    first.SetFloat("moveSpeed", 1.0f);
    second.SetFloat("moveSpeed", 1.0f);
    backend.RunFrames(2);
    scene.Destroy(first.gameObject());
    backend.RunFrames(2);
    // One frame enters walk, one plays, and two more follow the removal of the first: three times
    // 0.125 is 0.375, so no frame was lost to the neighbour's removal.
    EXPECT_FLOAT_EQ(second.normalizedTime(), 0.375f);
    scene.Destroy(second.gameObject());
    backend.RunFrames(1);  // the last one gone: the scene's animation system goes too

    eng::Animator& third = make("third");
    // The scene was woken before this object existed, so it is woken again for the new animator.
    scene.Wake();
    third.SetFloat("moveSpeed", 1.0f);
    backend.RunFrames(3);
    EXPECT_TRUE(third.IsInState("walk"));
    EXPECT_FLOAT_EQ(third.normalizedTime(), 0.25f);
}

// Counts events without allocating.
class QuietReceiver : public eng::Component, public eng::AnimationEventReceiver {
  public:
    // A plain integer in place of EventCounter's map and vector, whose growth would show up in the
    // allocation count.
    int blows = 0;
    void OnAnimationEvent(const eng::AnimationEvent& e) override {
        if (e.Is("TriggerPlayerDamage")) ++blows;
    }
};

TEST_F(AnimatorTest, PlayingTwentyAnimatorsAllocatesNothing) {
    eng::Scene scene;
    eng::HeadlessBackend backend{scene};
    std::vector<eng::Animator*> animators;
    std::vector<QuietReceiver*> receivers;
    for (int i = 0; i < 20; ++i) {
        auto& root = scene.CreateObject("enemy");
        auto& body = scene.CreateObject("Body", &root);
        body.AddComponent<eng::SpriteRenderer>();
        auto& animator = root.AddComponent<eng::Animator>();
        animator.controller = &enemy.c;
        animators.push_back(&animator);
        receivers.push_back(&root.AddComponent<QuietReceiver>());
    }
    scene.Wake();
    // Adding the index i shifts the same pattern for each animator, so on one frame they are in
    // different states. Each moves for 25 of 50 frames, attacks for 29 of 90 and is dead for 20 of
    // 200, with triggers set and reset at unrelated intervals.
    const auto play = [&](int frame) {
        for (int i = 0; i < 20; ++i) {
            eng::Animator& a = *animators[i];
            a.SetFloat("moveSpeed", (frame + i) % 50 < 25 ? 1.5f : 0.0f);
            a.SetBool("isAttacking", (frame + i) % 90 > 60);
            if ((frame + i) % 37 == 0) a.SetTrigger("gotShot");
            if ((frame + i) % 41 == 0) a.ResetTrigger("gotShot");
            a.SetBool("isAlive", (frame + i) % 200 < 180);
        }
        // An animator switched off here is switched on ten frames later: frame 30 stops number 10,
        // and frame 40 works out (40 - 10) % 20 and starts the same one. Restarting is thus
        // covered by the allocation check as well.
        if (frame % 30 == 0) animators[frame % 20]->SetEnabled(false);
        if (frame % 30 == 10) animators[(frame - 10) % 20]->SetEnabled(true);
        backend.RunFrames(1);
    };
    // Warm-up, so that storage filled on first use is in place before counting starts. frame + i
    // stays below 180 here, so the first deaths fall in the measured part and must not allocate
    // either.
    for (int frame = 0; frame < 120; ++frame) play(frame);
    const auto mark = eng::CountingAllocator::Mark();
    for (int frame = 120; frame < 720; ++frame) play(frame);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    int blows = 0;
    for (QuietReceiver* r : receivers) blows += r->blows;
    // Guards against an empty success: animators that never played would allocate nothing too.
    EXPECT_GT(blows, 0);
}

}  // namespace
