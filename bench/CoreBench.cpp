/*
 * Times raising one event to 34 handlers and stepping a scene in which 100 routines resume. Both
 * benchmarks set up first, then count the allocations made across the whole timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "core/GameEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/testing/CountingAllocator.h"

namespace {

struct Handler {
    int calls = 0;
    void OnReset() { ++calls; }
};

// A raise of OnResetEverything with as many handlers as the game has.
void BM_RaiseWith34Handlers(benchmark::State& state) {
    // Sized at once and never grown, because the event is given the handlers' addresses.
    std::vector<Handler> handlers(34);
    for (auto& h : handlers) GameEvents::OnResetEverything.Subscribe<&Handler::OnReset>(&h);
    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) GameEvents::ResetTheGame();
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
    // The event outlives this function, so no handler may stay subscribed when the vector goes.
    for (auto& h : handlers) GameEvents::OnResetEverything.Unsubscribe<&Handler::OnReset>(&h);
    benchmark::DoNotOptimize(handlers[0].calls);
}
BENCHMARK(BM_RaiseWith34Handlers);

class Waiter : public eng::Behaviour {
  public:
    eng::Routine Loop() {
        for (;;) co_await eng::NextFrame{};
    }
};

// One frame in which 100 routines each wait one frame and resume.
void BM_Resume100Routines(benchmark::State& state) {
    eng::Scene scene;
    auto& waiter = scene.CreateObject("waiter").AddComponent<Waiter>();
    scene.Wake();
    for (int i = 0; i < 100; ++i) waiter.StartRoutine(waiter.Loop());
    // One step ahead of the mark keeps first-frame work out of the count.
    scene.Step(1.0f / 60.0f);
    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) scene.Step(1.0f / 60.0f);
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
}
BENCHMARK(BM_Resume100Routines);

}  // namespace
