#include <gtest/gtest.h>

#include <vector>

#include "content/SceneBuilder.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/testing/CountingAllocator.h"

namespace {

class Busy : public eng::Behaviour {
  public:
    // A small routine frame and a larger one (a few locals more), like the game's own.
    eng::Routine Short() { co_await eng::WaitForSeconds{0.5f}; }
    eng::Routine Longer(float seconds) {
        float a[24] = {};
        for (float& v : a) v = seconds;
        float timer = a[0];
        while (timer > 0.0f) {
            timer -= eng::Time::deltaTime();
            co_await eng::NextFrame{};
        }
        a[1] = timer;
    }
};

// The busiest moment of some later game: many more routines at once than the scene had woken
// with, each a routine frame of the pool that no earlier frame needed.
TEST(SceneBuilderTest, TheBuiltSceneHoldsRoutineFramesForABusyMomentOfPlay) {
    eng::Time::Reset();
    eng::Scene scene;
    content::BuildScene(scene);
    eng::HeadlessBackend backend(scene);
    Busy& busy = scene.CreateObject("Busy").AddComponent<Busy>();
    scene.Wake();
    backend.RunFrames(1);
    const auto mark = eng::CountingAllocator::Mark();
    for (int i = 0; i < 40; ++i) busy.StartRoutine(busy.Short());
    for (int i = 0; i < 24; ++i) busy.StartRoutine(busy.Longer(0.2f));
    backend.RunFrames(2);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    eng::Time::Reset();
}

}  // namespace
