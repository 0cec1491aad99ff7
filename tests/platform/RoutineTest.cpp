/*
 * Runs coroutine routines on behaviours frame by frame under a headless backend and checks on
 * which frame they go on. StartRoutine runs a routine at once up to its first wait, and the
 * backend's frames resume it from there. The routines leave frame numbers, tags or clock values in
 * their behaviour, where the test reads them afterwards. The later behaviours pair a hand-written
 * loop with a co_await helper, started on the same frame, so that a difference in timing shows as
 * unequal results. Two tests also count allocations once a first round has warmed things up.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/testing/CountingAllocator.h"

namespace {

// A behaviour whose routines record the frame on which they finished waiting.
class Waiter : public eng::Behaviour {
  public:
    // -1 means not finished yet. FramesUntilDone stops as soon as this is 0 or more, so a test
    // that waits a second time has to put it back to -1 first.
    std::int64_t doneFrame = -1;
    std::vector<int> order;

    eng::Routine WaitGame(float seconds) {
        co_await eng::WaitForSeconds(seconds);
        doneFrame = eng::Time::frameCount();
    }
    eng::Routine WaitReal(float seconds) {
        co_await eng::WaitForSecondsRealtime(seconds);
        doneFrame = eng::Time::frameCount();
    }
    // The tag is recorded before the wait, so the first one lands inside StartRoutine, and after n
    // frames there are n + 1 of them.
    eng::Routine Forever(int tag) {
        for (;;) {
            order.push_back(tag);
            co_await eng::NextFrame{};
        }
    }
    // Ends on the n-th frame after its start: the first of the n waits is reached inside
    // StartRoutine, and each frame then finishes one.
    eng::Routine Frames(int n) {
        for (int i = 0; i < n; ++i) co_await eng::NextFrame{};
    }
    eng::Routine AfterOther(eng::RoutineHandle other) {
        co_await eng::WaitForRoutine{other};
        doneFrame = eng::Time::frameCount();
    }
    // The same wait object awaited again and again.
    eng::WaitForSeconds tick{0.5f};
    int ticks = 0;
    eng::Routine Ticker() {
        for (;;) {
            co_await tick;
            ++ticks;
        }
    }
};

struct RoutineFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse. The backend and the object both
    // refer to the scene, and the waiter lives on the object, so the scene has to stay first.
    eng::Scene scene;
    eng::HeadlessBackend backend{scene, 1.0f / 60.0f};
    eng::GameObject& go = scene.CreateObject("waiter");
    Waiter& waiter = go.AddComponent<Waiter>();
    void SetUp() override { scene.Wake(); }
    // Runs frames until doneFrame is set and returns its distance from the frame that was current
    // at this call. The count starts here and not at StartRoutine, so call it before running other
    // frames unless those are meant to be left out. The limit of 100000 keeps a routine that never
    // finishes from hanging the test; doneFrame is then still -1 and the result is negative.
    std::int64_t FramesUntilDone() {
        const std::int64_t start = eng::Time::frameCount();
        backend.RunUntil([&] { return waiter.doneFrame >= 0; }, 100000);
        return waiter.doneFrame - start;
    }
};

// The expected frames are 1 s divided by step * timeScale. At scale 0.25 a frame of 1/60 s adds
// 1/240 s of game time, which makes 240 frames; at scale 2 it adds 1/30 s, which makes 30.
struct ScaleCase {
    float timeScale;
    float step;
    std::int64_t frames;
};

class GameTimeWait : public RoutineFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GameTimeWait, OneSecondTakesFramesByTimeScale) {
    eng::Time::SetTimeScale(GetParam().timeScale);
    backend.SetDelta(GetParam().step);
    waiter.StartRoutine(waiter.WaitGame(1.0f));
    EXPECT_EQ(FramesUntilDone(), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Scales, GameTimeWait,
                         ::testing::Values(ScaleCase{1.0f, 1.0f / 60.0f, 60},
                                           ScaleCase{0.25f, 1.0f / 60.0f, 240},
                                           ScaleCase{2.0f, 1.0f / 60.0f, 30},
                                           // 50 steps of 0.02 add up to a hair under 1 s.
                                           ScaleCase{1.0f, 0.02f, 50}));

TEST_F(RoutineFixture, GameTimeWaitStopsAtTimeScaleZero) {
    eng::Time::SetTimeScale(0.0f);
    waiter.StartRoutine(waiter.WaitGame(1.0f));
    backend.RunFrames(600);
    EXPECT_EQ(waiter.doneFrame, -1);
    eng::Time::SetTimeScale(1.0f);
    // The 600 frames at scale zero added nothing to the wait, so the whole second is still to
    // come: 60 frames of 1/60 s.
    EXPECT_EQ(FramesUntilDone(), 60);
}

TEST_F(RoutineFixture, RealTimeWaitIgnoresTheTimeScale) {
    eng::Time::SetTimeScale(0.0f);
    waiter.StartRoutine(waiter.WaitReal(1.0f));
    EXPECT_EQ(FramesUntilDone(), 60);
}

TEST_F(RoutineFixture, ZeroWaitStillWaitsOneFrame) {
    // A CountDown of zero behaves differently: it goes on within its start frame, as the "nothing
    // to wait" case further down shows.
    waiter.StartRoutine(waiter.WaitGame(0.0f));
    EXPECT_EQ(waiter.doneFrame, -1);
    EXPECT_EQ(FramesUntilDone(), 1);
}

TEST_F(RoutineFixture, RoutinesResumeInStartOrder) {
    waiter.StartRoutine(waiter.Forever(1));
    waiter.StartRoutine(waiter.Forever(2));
    waiter.StartRoutine(waiter.Forever(3));
    backend.RunFrames(2);
    // Two frames give three rounds, because each StartRoutine already recorded its tag once.
    EXPECT_EQ(waiter.order, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
}

TEST_F(RoutineFixture, StopByHandleAndStaleHandles) {
    auto h1 = waiter.StartRoutine(waiter.Forever(1));
    waiter.StartRoutine(waiter.Forever(2));
    waiter.StopRoutine(h1);
    EXPECT_FALSE(waiter.IsRoutineRunning(h1));
    // Both routines wrote their tags while starting, so the list is emptied to leave only what the
    // next frame adds.
    waiter.order.clear();
    backend.RunFrames(1);
    EXPECT_EQ(waiter.order, (std::vector<int>{2}));
    waiter.StopRoutine(h1);  // stale: nothing happens
    // A new routine reuses the slot; the old handle does not name it.
    auto h3 = waiter.StartRoutine(waiter.Forever(3));
    EXPECT_FALSE(waiter.IsRoutineRunning(h1));
    EXPECT_TRUE(waiter.IsRoutineRunning(h3));
}

TEST_F(RoutineFixture, DeactivatingTheObjectStopsItsRoutines) {
    auto h = waiter.StartRoutine(waiter.Forever(1));
    go.SetActive(false);
    // No frame has run since SetActive(false), so the routines are stopped within that call and
    // not at the next resume pass.
    EXPECT_FALSE(waiter.IsRoutineRunning(h));
    EXPECT_EQ(scene.routines().RunningCount(), 0);
    go.SetActive(true);
    // Drops the tag from the start. Anything in the list after the three frames would mean that
    // activating the object had brought the old routine back.
    waiter.order.clear();
    backend.RunFrames(3);
    EXPECT_TRUE(waiter.order.empty());
    // An inactive object starts nothing.
    go.SetActive(false);
    // StartRoutine still returns a handle here, and that handle simply reports a routine that is
    // not running.
    EXPECT_FALSE(waiter.IsRoutineRunning(waiter.StartRoutine(waiter.Forever(9))));
}

TEST_F(RoutineFixture, DisablingTheBehaviourKeepsItsRoutines) {
    auto h = waiter.StartRoutine(waiter.Forever(1));
    waiter.SetEnabled(false);
    EXPECT_TRUE(waiter.IsRoutineRunning(h));
}

TEST_F(RoutineFixture, WaitForAnotherRoutinesEnd) {
    auto other = waiter.StartRoutine(waiter.Frames(5));
    waiter.StartRoutine(waiter.AfterOther(other));
    // The other routine ends on the fifth frame. The waiter, started after it, goes on in that
    // same frame, not one later.
    EXPECT_EQ(FramesUntilDone(), 5);
    // Waiting on a routine that has ended continues at once.
    waiter.doneFrame = -1;
    waiter.StartRoutine(waiter.AfterOther(other));
    // No frame has run since the start, so the routine went past its wait inside StartRoutine.
    EXPECT_EQ(waiter.doneFrame, eng::Time::frameCount());
}

TEST_F(RoutineFixture, ReusableWaitObject) {
    waiter.StartRoutine(waiter.Ticker());
    backend.RunFrames(120);
    // Each wait takes 0.5 s / (1/60 s) = 30 frames, and 120 / 30 = 4. The shared wait object must
    // begin anew at each co_await; time left over from the wait before would change the count.
    EXPECT_EQ(waiter.ticks, 4);
}

TEST_F(RoutineFixture, ResumingAndStartingAllocateNothingOnceWarm) {
    // The warm-up. A hundred routines stay alive for the whole test, while twenty short ones end
    // within the five frames before the mark, so the twenty started after the mark need no more
    // room than was already used.
    for (int i = 0; i < 100; ++i) waiter.StartRoutine(waiter.Frames(1000000));
    for (int i = 0; i < 20; ++i) waiter.StartRoutine(waiter.Frames(2));
    backend.RunFrames(5);
    const auto mark = eng::CountingAllocator::Mark();
    backend.RunFrames(60);
    for (int i = 0; i < 20; ++i) waiter.StartRoutine(waiter.Frames(2));
    backend.RunFrames(5);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    // Only the long routines are left, which shows that the second batch of short ones ran and
    // ended inside the measured stretch.
    EXPECT_EQ(scene.routines().RunningCount(), 100);
}

// A routine started by another one while the routines resume runs at once up to its first
// wait, and not a second time in the same pass.
class Starter : public eng::Behaviour {
  public:
    std::vector<std::int64_t> innerRuns;
    eng::Routine Inner() {
        for (;;) {
            innerRuns.push_back(eng::Time::frameCount());
            co_await eng::NextFrame{};
        }
    }
    eng::Routine Outer() {
        // Puts the start of Inner inside a resume pass. Without this wait Inner would start from
        // the test's own StartRoutine call, outside any pass.
        co_await eng::NextFrame{};
        StartRoutine(Inner());
    }
    // Stops itself by its own handle, then waits: it must never come back.
    eng::RoutineHandle self;
    bool resumedAfterStop = false;
    eng::Routine StopsItself() {
        // This wait has to come first: the test stores the handle in self only after StartRoutine
        // returns, so before that self does not name this routine yet.
        co_await eng::NextFrame{};
        // Stopping does not cut the body off here. It runs on to the next co_await and stays
        // suspended there for good, so resumedAfterStop is never set.
        StopRoutine(self);
        co_await eng::NextFrame{};
        resumedAfterStop = true;
    }
};

TEST_F(RoutineFixture, ARoutineStartedDuringTheResumePassRunsOnceThatFrame) {
    Starter& starter = go.AddComponent<Starter>();
    starter.StartRoutine(starter.Outer());
    backend.RunFrames(1);
    const std::int64_t started = eng::Time::frameCount();
    // A second entry with the same frame number would mean that the pass had also resumed the
    // routine it had just started.
    EXPECT_EQ(starter.innerRuns, (std::vector<std::int64_t>{started}));
    backend.RunFrames(2);
    EXPECT_EQ(starter.innerRuns, (std::vector<std::int64_t>{started, started + 1, started + 2}));
}

TEST_F(RoutineFixture, ARoutineThatStopsItselfNeverResumes) {
    Starter& starter = go.AddComponent<Starter>();
    starter.self = starter.StartRoutine(starter.StopsItself());
    backend.RunFrames(5);
    EXPECT_FALSE(starter.IsRoutineRunning(starter.self));
    EXPECT_FALSE(starter.resumedAfterStop);
    EXPECT_EQ(scene.routines().RunningCount(), 0);
}

// The helpers must end on exactly the frame the hand-written loops they replace end on.
class Helpers : public eng::Behaviour {
  public:
    std::int64_t loopDone = -1, helperDone = -1;
    // Takes the step away before waiting, so the start frame's own delta counts. A countdown that
    // needs N steps goes on N frames after its start, and one that begins at zero or below goes on
    // within the start frame.
    eng::Routine LoopCountdown(float seconds, bool realTime) {
        float timer = seconds;
        while (timer > 0.0f) {
            timer -= realTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
            co_await eng::NextFrame{};
        }
        loopDone = eng::Time::frameCount();
    }
    eng::Routine HelperCountdown(float seconds, bool realTime) {
        co_await eng::CountDown{seconds, realTime};
        helperDone = eng::Time::frameCount();
    }
    // Member timers that something else may lengthen while they run.
    float loopTimer = 0.0f, helperTimer = 0.0f;
    // Reads the member anew on each turn, so time added from outside lengthens the wait as long as
    // the loop has not ended yet.
    eng::Routine LoopOnMember() {
        while (loopTimer > 0.0f) {
            loopTimer -= eng::Time::deltaTime();
            co_await eng::NextFrame{};
        }
        loopDone = eng::Time::frameCount();
    }
    eng::Routine HelperOnMember() {
        co_await eng::CountDown::Of(helperTimer);
        helperDone = eng::Time::frameCount();
    }
    // Both waiting routines read through this as soon as they start, so it has to be set before
    // StartRoutine.
    const bool* flag = nullptr;
    eng::Routine LoopUntil() {
        while (!*flag) co_await eng::NextFrame{};
        loopDone = eng::Time::frameCount();
    }
    eng::Routine HelperUntil() {
        co_await eng::WaitUntil{[this] { return *flag; }};
        helperDone = eng::Time::frameCount();
    }
    bool raised = false;
    eng::Routine RaiseOnFrame(std::int64_t frame) {
        while (eng::Time::frameCount() < frame) co_await eng::NextFrame{};
        raised = true;
    }
};

// Frames are counted from the start frame to the frame the routine goes on. Like the loops, the
// countdowns take away float steps with no rounding guard, so some take a frame more than the
// exact quotient (0.1 s of 1/60 s steps: 7).
struct CountdownCase {
    const char* what;
    float seconds;
    float step;
    float timeScale;
    bool realTime;
    std::int64_t frames;  // after the start frame
};

TEST_F(RoutineFixture, CountDownEndsOnTheFrameItsLoopEnds) {
    // Rounding shows in the counts: at a quarter speed 0.5 s is 120 steps of 1/240 s but takes 121
    // frames. A second at 0.02 s takes 51 here, while WaitForSeconds above ends after 50. Paused
    // game time never counts down, so -1 is expected.
    const CountdownCase cases[] = {
        {"fire rate", 0.1f, 1.0f / 60.0f, 1.0f, false, 7},
        {"a second at 50 Hz", 1.0f, 0.02f, 1.0f, false, 51},
        {"slow motion", 0.5f, 1.0f / 60.0f, 0.25f, false, 121},
        {"real time in slow motion", 0.5f, 1.0f / 60.0f, 0.25f, true, 30},
        {"paused game time", 0.5f, 1.0f / 60.0f, 0.0f, false, -1},
        {"nothing to wait", 0.0f, 1.0f / 60.0f, 1.0f, false, 0},
        {"less than nothing", -1.0f, 1.0f / 60.0f, 1.0f, false, 0},
    };
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new component for each case keeps the results apart. Disabling a behaviour does not
        // stop its routines, so those of the paused case run on into later cases, but they write
        // only to their own component.
        Helpers& h = go.AddComponent<Helpers>();
        backend.SetDelta(c.step);
        eng::Time::SetTimeScale(c.timeScale);
        backend.RunFrames(1);  // the steps the routines start with are this case's, as in play
        const std::int64_t start = eng::Time::frameCount();
        h.StartRoutine(h.LoopCountdown(c.seconds, c.realTime));
        h.StartRoutine(h.HelperCountdown(c.seconds, c.realTime));
        // More than the longest case needs (121 frames), so a result still at -1 means that the
        // routine did not end.
        backend.RunFrames(400);
        EXPECT_EQ(h.helperDone, h.loopDone);
        EXPECT_EQ(h.helperDone < 0 ? -1 : h.helperDone - start, c.frames);
        h.SetEnabled(false);
    }
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(RoutineFixture, CountDownOfAMemberFollowsItsChanges) {
    Helpers& h = go.AddComponent<Helpers>();
    h.loopTimer = h.helperTimer = 0.2f;
    h.StartRoutine(h.LoopOnMember());
    h.StartRoutine(h.HelperOnMember());
    backend.RunFrames(5);
    EXPECT_NEAR(h.helperTimer, h.loopTimer, 1e-7f);
    // Six steps have been taken by now, one at the start and five in the frames, so about 0.2 -
    // 6/60 = 0.1 s is left. The time must be added before the timers reach zero, or the routines
    // would have ended already.
    h.loopTimer += 0.3f;  // lengthened while running, as a second shake does
    h.helperTimer += 0.3f;
    backend.RunFrames(60);
    EXPECT_GE(h.loopDone, 0);
    EXPECT_EQ(h.helperDone, h.loopDone);
}

TEST_F(RoutineFixture, WaitUntilEndsOnTheFrameItsLoopEnds) {
    struct Case {
        const char* what;
        bool raiserFirst;  // the raising routine resumes before the waiters
        bool alreadyTrue;
    };
    const Case cases[] = {
        {"raised earlier in the pass", true, false},
        {"raised later in the pass", false, false},
        {"true from the start", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Helpers& h = go.AddComponent<Helpers>();
        h.flag = &h.raised;
        h.raised = c.alreadyTrue;
        const std::int64_t start = eng::Time::frameCount();
        // Routines resume in start order, so starting the raiser before or after the waiters
        // decides whether they see the flag on the frame it is raised.
        if (c.raiserFirst) h.StartRoutine(h.RaiseOnFrame(start + 3));
        h.StartRoutine(h.LoopUntil());
        h.StartRoutine(h.HelperUntil());
        if (!c.raiserFirst) h.StartRoutine(h.RaiseOnFrame(start + 3));
        backend.RunFrames(10);
        EXPECT_EQ(h.helperDone, h.loopDone);
        // With the raiser first, the waiters see the flag on frame 3. With it last, they have
        // already looked on frame 3 and find it on frame 4. A flag that is true at the start needs
        // no frame at all.
        EXPECT_EQ(h.helperDone - start, c.alreadyTrue ? 0 : (c.raiserFirst ? 3 : 4));
        h.SetEnabled(false);
    }
}

// Timed loops against the loops they replace: every step sees the same clock on the same
// frame, and the routine goes on on the same frame.
class TimedLoops : public eng::Behaviour {
  public:
    struct Trace {
        // One entry per step: the frame it ran on and the clock after that step. Loop and helper
        // are compared entry by entry, floats included, so the helper has to do its arithmetic in
        // the same way as the loop.
        std::vector<std::pair<std::int64_t, float>> steps;
        std::int64_t done = -1;
    };
    Trace loop, helper;
    std::int64_t holdUntil = -1;  // hold() fails from this frame on; -1: never
    bool realTime = false;

    bool Hold() const { return holdUntil < 0 || eng::Time::frameCount() < holdUntil; }
    float Dt() const { return realTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime(); }
    static void Record(Trace& trace, float clock) {
        trace.steps.push_back({eng::Time::frameCount(), clock});
    }

    // Hold is asked before each step, the first one included. With holdUntil at start + 3, steps
    // run on the start frame and the two after it, and the routine goes on at start + 3.
    eng::Routine LoopDownWhile(float seconds) {
        float t = seconds;
        while (t > 0.0f && Hold()) {
            t -= Dt();
            co_await eng::NextFrame{};
        }
        loop.done = eng::Time::frameCount();
    }
    eng::Routine HelperDownWhile(float seconds) {
        co_await eng::CountDown{seconds, realTime}.While([this] { return Hold(); });
        helper.done = eng::Time::frameCount();
    }
    // The clock is recorded after the subtraction, so the first value is already one step below
    // the start, and the last is zero or less, not clamped.
    eng::Routine LoopDownEach(float seconds) {
        float t = seconds;
        while (t > 0.0f) {
            t -= Dt();
            Record(loop, t);
            co_await eng::NextFrame{};
        }
        loop.done = eng::Time::frameCount();
    }
    eng::Routine HelperDownEach(float seconds) {
        co_await eng::CountDown{seconds, realTime}.Each([this](float t) { Record(helper, t); });
        helper.done = eng::Time::frameCount();
    }
    // The rate scales the clock and not the end: with end 1 and rate 4, a step of 1/32 s adds 1/8,
    // which makes 8 steps. As in the countdown, the last recorded value may pass the end.
    eng::Routine LoopUp(float end, float rate) {
        for (float t = 0.0f; t < end && Hold();) {
            t += rate * Dt();
            Record(loop, t);
            co_await eng::NextFrame{};
        }
        loop.done = eng::Time::frameCount();
    }
    eng::Routine HelperUp(float end, float rate) {
        co_await eng::CountUp(
            end, [this](float t) { Record(helper, t); }, rate, realTime)
            .While([this] { return Hold(); });
        helper.done = eng::Time::frameCount();
    }

    // A member timer that something else may lengthen, counted down while a flag holds.
    float loopTimer = 0.0f, helperTimer = 0.0f;
    eng::Routine LoopOnMember() {
        while (loopTimer > 0.0f && Hold()) {
            loopTimer -= eng::Time::deltaTime();
            co_await eng::NextFrame{};
        }
        loop.done = eng::Time::frameCount();
    }
    eng::Routine HelperOnMember() {
        co_await eng::CountDown::Of(helperTimer).While([this] { return Hold(); });
        helper.done = eng::Time::frameCount();
    }

    // A step that stops its own routine on its third call.
    eng::RoutineHandle self;
    int stepsBeforeStop = 0;
    eng::Routine StopsItselfInAStep() {
        // The first call comes inside StartRoutine, before self is set, which does no harm because
        // only the third call uses the handle. The captured this must stay valid after
        // StopRoutine, since the lambda still raises the counter.
        co_await eng::CountUp(10.0f, [this](float) {
            if (stepsBeforeStop == 2) StopRoutine(self);
            ++stepsBeforeStop;  // the step goes on with its own state after the stop
        });
        helper.done = eng::Time::frameCount();
    }

    float faded = 0.0f;
    // Two helpers in a row in one routine: the countdown begins when the count up has ended, or at
    // once if Hold fails.
    eng::Routine Fade() {
        co_await eng::CountUp(0.5f, [this](float t) { faded = t; }).While([this] {
            return Hold();
        });
        co_await eng::CountDown{0.5f}.Each([this](float t) { faded = t; });
    }
};

enum class Shape { DownWhile, DownEach, Up };

// Steps of 1/32 s are exact in binary, so the frame counts are the plain quotients.
struct TimedCase {
    const char* what;
    Shape shape;
    float seconds;  // the countdown's start or the clock's end
    float rate;     // CountUp only
    float timeScale;
    bool realTime;
    std::int64_t holdUntil;  // after the start frame; -1: always holds
    std::int64_t frames;     // until the routine goes on, after the start frame; -1: never
};

TEST_F(RoutineFixture, TimedLoopsStepAndEndOnTheFramesOfTheirLoops) {
    constexpr float kStep = 1.0f / 32.0f;
    const TimedCase cases[] = {
        {"cooldown played out", Shape::DownWhile, 0.25f, 1.0f, 1.0f, false, -1, 8},
        {"cooldown cut short", Shape::DownWhile, 0.25f, 1.0f, 1.0f, false, 3, 3},
        {"cooldown that never held", Shape::DownWhile, 0.25f, 1.0f, 1.0f, false, 0, 0},
        {"cooldown in slow motion", Shape::DownWhile, 0.25f, 1.0f, 0.5f, false, -1, 16},
        {"real-time cooldown in slow motion", Shape::DownWhile, 0.25f, 1.0f, 0.5f, true, -1, 8},
        {"cooldown with the game paused", Shape::DownWhile, 0.25f, 1.0f, 0.0f, false, -1, -1},
        {"fade down", Shape::DownEach, 0.25f, 1.0f, 1.0f, false, -1, 8},
        {"real-time fade down in slow motion", Shape::DownEach, 0.25f, 1.0f, 0.5f, true, -1, 8},
        {"nothing to fade", Shape::DownEach, 0.0f, 1.0f, 1.0f, false, -1, 0},
        {"fade up", Shape::Up, 0.25f, 1.0f, 1.0f, false, -1, 8},
        {"fade up twice as fast", Shape::Up, 0.25f, 2.0f, 1.0f, false, -1, 4},
        {"turn to a pose at a speed", Shape::Up, 1.0f, 4.0f, 1.0f, false, -1, 8},
        {"fade up cut short", Shape::Up, 0.25f, 1.0f, 1.0f, false, 5, 5},
        {"fade up in slow motion", Shape::Up, 0.25f, 1.0f, 0.5f, false, -1, 16},
        {"real-time count up in slow motion", Shape::Up, 0.25f, 1.0f, 0.5f, true, -1, 8},
        {"count up with the game paused", Shape::Up, 0.25f, 1.0f, 0.0f, false, -1, -1},
        {"nothing to fade up", Shape::Up, 0.0f, 1.0f, 1.0f, false, -1, 0},
    };
    backend.SetDelta(kStep);
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.what);
        TimedLoops& h = go.AddComponent<TimedLoops>();
        eng::Time::SetTimeScale(c.timeScale);
        backend.RunFrames(1);  // the steps the routines start with are this case's, as in play
        const std::int64_t start = eng::Time::frameCount();
        h.realTime = c.realTime;
        // Turns the case's offset into an absolute frame, which Hold compares with frameCount. A
        // negative offset stays -1, so that Hold never fails.
        h.holdUntil = c.holdUntil < 0 ? -1 : start + c.holdUntil;
        switch (c.shape) {
            case Shape::DownWhile:
                h.StartRoutine(h.LoopDownWhile(c.seconds));
                h.StartRoutine(h.HelperDownWhile(c.seconds));
                break;
            case Shape::DownEach:
                h.StartRoutine(h.LoopDownEach(c.seconds));
                h.StartRoutine(h.HelperDownEach(c.seconds));
                break;
            case Shape::Up:
                h.StartRoutine(h.LoopUp(c.seconds, c.rate));
                h.StartRoutine(h.HelperUp(c.seconds, c.rate));
                break;
        }
        backend.RunFrames(100);
        // This is checked in the paused cases too, where neither routine ends and both go on
        // recording an unchanged clock.
        EXPECT_EQ(h.helper.steps, h.loop.steps);
        EXPECT_EQ(h.helper.done, h.loop.done);
        EXPECT_EQ(h.helper.done < 0 ? -1 : h.helper.done - start, c.frames);
        // DownWhile records no steps, and a paused case has no final count. In the others there is
        // one step on the start frame and none on the frame the routine goes on, so steps and
        // frames are equal in number.
        if (c.shape != Shape::DownWhile && c.frames > 0) {
            EXPECT_EQ(h.helper.steps.size(), static_cast<std::size_t>(c.frames));
        }
        h.SetEnabled(false);
    }
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(RoutineFixture, ATimedLoopOnAMemberFollowsItsChanges) {
    TimedLoops& h = go.AddComponent<TimedLoops>();
    h.loopTimer = h.helperTimer = 0.2f;
    h.StartRoutine(h.LoopOnMember());
    h.StartRoutine(h.HelperOnMember());
    backend.RunFrames(5);
    EXPECT_EQ(h.helperTimer, h.loopTimer);
    h.loopTimer += 0.3f;  // lengthened while running
    h.helperTimer += 0.3f;
    backend.RunFrames(10);
    // About 0.5 - 16/60 = 0.23 s is left here, and three more steps run before Hold fails. The
    // timer therefore ends near 0.18 s, and the check that it is above zero shows that the flag
    // ended the wait, not the clock.
    h.holdUntil = eng::Time::frameCount() + 4;  // then let go of before it runs out
    backend.RunFrames(10);
    EXPECT_GT(h.helperTimer, 0.0f);
    EXPECT_EQ(h.helper.done, h.holdUntil);
    EXPECT_EQ(h.loop.done, h.holdUntil);
}

TEST_F(RoutineFixture, AStepThatStopsItsOwnRoutineEndsItThere) {
    TimedLoops& h = go.AddComponent<TimedLoops>();
    h.self = h.StartRoutine(h.StopsItselfInAStep());
    backend.RunFrames(10);
    // One call at the start and one on each of the next two frames; the third stops the routine.
    // Ten seconds cannot pass in ten frames, so only the stop can have ended the count.
    EXPECT_EQ(h.stepsBeforeStop, 3);
    EXPECT_FALSE(h.IsRoutineRunning(h.self));
    EXPECT_EQ(h.helper.done, -1);
    EXPECT_EQ(scene.routines().RunningCount(), 0);
}

TEST_F(RoutineFixture, HelpersAllocateNothingOnceWarm) {
    Helpers& h = go.AddComponent<Helpers>();
    TimedLoops& loops = go.AddComponent<TimedLoops>();
    h.flag = &h.raised;
    // The first round is the warm-up and only the second is measured. The countdown ends within
    // the 40 frames and WaitUntil after the flag is raised, while Fade takes longer than a round's
    // 42 frames and is still running when the second round starts.
    for (int i = 0; i < 2; ++i) {
        const auto mark = eng::CountingAllocator::Mark();
        h.StartRoutine(h.HelperCountdown(0.5f, false));
        h.StartRoutine(h.HelperUntil());
        h.StartRoutine(loops.Fade());
        backend.RunFrames(40);
        h.raised = true;
        backend.RunFrames(2);
        // Lowered again so that the second round's WaitUntil really waits instead of going on at
        // once.
        h.raised = false;
        if (i == 1) {
            EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
        }
    }
}

}  // namespace
