#include <gtest/gtest.h>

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
    eng::Routine Forever(int tag) {
        for (;;) {
            order.push_back(tag);
            co_await eng::NextFrame{};
        }
    }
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
    eng::Scene scene;
    eng::HeadlessBackend backend{scene, 1.0f / 60.0f};
    eng::GameObject& go = scene.CreateObject("waiter");
    Waiter& waiter = go.AddComponent<Waiter>();
    void SetUp() override { scene.Wake(); }
    std::int64_t FramesUntilDone() {
        const std::int64_t start = eng::Time::frameCount();
        backend.RunUntil([&] { return waiter.doneFrame >= 0; }, 100000);
        return waiter.doneFrame - start;
    }
};

struct ScaleCase {
    float timeScale;
    std::int64_t frames;
};

class GameTimeWait : public RoutineFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GameTimeWait, OneSecondTakesFramesByTimeScale) {
    eng::Time::SetTimeScale(GetParam().timeScale);
    waiter.StartRoutine(waiter.WaitGame(1.0f));
    EXPECT_EQ(FramesUntilDone(), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Scales, GameTimeWait,
                         ::testing::Values(ScaleCase{1.0f, 60}, ScaleCase{0.25f, 240},
                                           ScaleCase{2.0f, 30}));

TEST_F(RoutineFixture, GameTimeWaitStopsAtTimeScaleZero) {
    eng::Time::SetTimeScale(0.0f);
    waiter.StartRoutine(waiter.WaitGame(1.0f));
    backend.RunFrames(600);
    EXPECT_EQ(waiter.doneFrame, -1);
    eng::Time::SetTimeScale(1.0f);
    EXPECT_EQ(FramesUntilDone(), 60);
}

TEST_F(RoutineFixture, RealTimeWaitIgnoresTheTimeScale) {
    eng::Time::SetTimeScale(0.0f);
    waiter.StartRoutine(waiter.WaitReal(1.0f));
    EXPECT_EQ(FramesUntilDone(), 60);
}

TEST_F(RoutineFixture, ZeroWaitStillWaitsOneFrame) {
    waiter.StartRoutine(waiter.WaitGame(0.0f));
    EXPECT_EQ(waiter.doneFrame, -1);
    EXPECT_EQ(FramesUntilDone(), 1);
}

TEST_F(RoutineFixture, RoutinesResumeInStartOrder) {
    waiter.StartRoutine(waiter.Forever(1));
    waiter.StartRoutine(waiter.Forever(2));
    waiter.StartRoutine(waiter.Forever(3));
    backend.RunFrames(2);
    EXPECT_EQ(waiter.order, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
}

TEST_F(RoutineFixture, StopByHandleAndStaleHandles) {
    auto h1 = waiter.StartRoutine(waiter.Forever(1));
    waiter.StartRoutine(waiter.Forever(2));
    waiter.StopRoutine(h1);
    EXPECT_FALSE(waiter.IsRoutineRunning(h1));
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
    EXPECT_FALSE(waiter.IsRoutineRunning(h));
    EXPECT_EQ(scene.routines().RunningCount(), 0);
    go.SetActive(true);
    waiter.order.clear();
    backend.RunFrames(3);
    EXPECT_TRUE(waiter.order.empty());
    // An inactive object starts nothing.
    go.SetActive(false);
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
    EXPECT_EQ(FramesUntilDone(), 5);
    // Waiting on a routine that has ended continues at once.
    waiter.doneFrame = -1;
    waiter.StartRoutine(waiter.AfterOther(other));
    EXPECT_EQ(waiter.doneFrame, eng::Time::frameCount());
}

TEST_F(RoutineFixture, ReusableWaitObject) {
    waiter.StartRoutine(waiter.Ticker());
    backend.RunFrames(120);
    EXPECT_EQ(waiter.ticks, 4);
}

TEST_F(RoutineFixture, ResumingAndStartingAllocateNothingOnceWarm) {
    for (int i = 0; i < 100; ++i) waiter.StartRoutine(waiter.Frames(1000000));
    for (int i = 0; i < 20; ++i) waiter.StartRoutine(waiter.Frames(2));
    backend.RunFrames(5);
    const auto mark = eng::CountingAllocator::Mark();
    backend.RunFrames(60);
    for (int i = 0; i < 20; ++i) waiter.StartRoutine(waiter.Frames(2));
    backend.RunFrames(5);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    EXPECT_EQ(scene.routines().RunningCount(), 100);
}

}  // namespace
