#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "platform/core/FramePool.h"
#include "platform/core/Time.h"

namespace eng {

class Behaviour;
class RoutineScheduler;

// Names one started routine. Stale handles are safe: a finished routine's handle simply
// reports that it is no longer running.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: never started

    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : std::uint8_t {
    None,
    Frame,
    GameTime,
    RealTime,
    Routine,
    Condition,
    GameCountdown,
    RealCountdown
};

// What a wait waits for; one at a time, so they share their room in the routine's frame.
union WaitTarget {
    double until;           // GameTime, RealTime: the time the wait ends
    RoutineHandle routine;  // Routine: the routine waited for
    struct {
        bool (*test)(void*);
        void* context;
    } condition;       // Condition: what must hold
    float* countdown;  // GameCountdown, RealCountdown: the timer that counts down
};

// The return type of a routine: a coroutine that a behaviour starts with StartRoutine.
// Frames come from FramePool, so starting one during play allocates nothing.
class Routine {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        std::int64_t waitFrame = 0;  // the frame in which the wait began
        WaitTarget target{0.0};

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept {
            FramePool::Free(block, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to a scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// co_await NextFrame{}: resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Frame;
        h.promise().waitFrame = Time::frameCount();
    }
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds{s}: resume once s seconds of game time have passed. The wait stops
// while the time scale is 0. A wait object can be kept and awaited again and again.
class WaitForSeconds {
  public:
    constexpr explicit WaitForSeconds(float seconds = 0.0f) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    void SetSeconds(float seconds) { seconds_ = seconds; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::GameTime;
        h.promise().waitFrame = Time::frameCount();
        h.promise().target.until = Time::time() + seconds_;
    }
    void await_resume() const noexcept {}

  private:
    float seconds_;
};

// co_await WaitForSecondsRealtime{s}: as WaitForSeconds, in real time (ignores the time scale).
class WaitForSecondsRealtime {
  public:
    constexpr explicit WaitForSecondsRealtime(float seconds = 0.0f) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    void SetSeconds(float seconds) { seconds_ = seconds; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::RealTime;
        h.promise().waitFrame = Time::frameCount();
        h.promise().target.until = Time::realtimeSinceStartup() + seconds_;
    }
    void await_resume() const noexcept {}

  private:
    float seconds_;
};

// co_await WaitForRoutine{handle}: resume when another routine has ended (at once if it has).
struct WaitForRoutine {
    RoutineHandle target;

    bool await_ready() const noexcept { return target.generation == 0; }
    bool await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitUntil{[&] { return ready; }}: resume on the first frame the condition holds,
// tested where the routine stands in the resume pass, as a loop of
//     while (!ready) co_await NextFrame{};
// would test it (at once when it already holds). The condition is kept in the routine's frame:
// nothing is allocated.
template <class Condition>
class WaitUntil {
  public:
    explicit WaitUntil(Condition condition) : condition_(std::move(condition)) {}

    bool await_ready() { return condition_(); }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = WaitKind::Condition;
        h.promise().waitFrame = Time::frameCount();
        h.promise().target.condition = {&Test, this};
    }
    void await_resume() const noexcept {}

  private:
    static bool Test(void* self) { return static_cast<WaitUntil*>(self)->condition_(); }
    Condition condition_;
};

template <class Step, class Hold>
class TimedLoop;

// What a timed loop does each frame and how long it may go on, when nothing is asked.
struct NoStep {
    void operator()(float) const noexcept {}
};
struct Always {
    bool operator()() const noexcept { return true; }
};

// co_await CountDown{seconds} (or CountDown::Of(timer) for a timer that others may read or
// change): the timer loses each frame's step, the first one at once, and the routine resumes
// on the frame after it has reached 0, frame for frame as the loop
//     while (timer > 0.0f) { timer -= Time::deltaTime(); co_await NextFrame{}; }
// Game time (stopping at time scale 0) unless `realTime`. `.While(condition)` and
// `.Each(step)` make it the timed loop below.
class CountDown {
  public:
    explicit CountDown(float seconds, bool realTime = false)
        : own_(seconds), timer_(&own_), realTime_(realTime) {}
    static CountDown Of(float& timer, bool realTime = false) { return CountDown(&timer, realTime); }
    CountDown(const CountDown& other)
        : own_(other.own_),
          timer_(other.timer_ == &other.own_ ? &own_ : other.timer_),
          realTime_(other.realTime_) {}
    CountDown& operator=(const CountDown&) = delete;

    bool await_ready() const noexcept { return *timer_ <= 0.0f; }
    void await_suspend(Routine::Handle h) noexcept {
        *timer_ -= realTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
        h.promise().wait = realTime_ ? WaitKind::RealCountdown : WaitKind::GameCountdown;
        h.promise().waitFrame = Time::frameCount();
        h.promise().target.countdown = timer_;
    }
    void await_resume() const noexcept {}

    template <class Hold>
    TimedLoop<NoStep, Hold> While(Hold hold) const;
    template <class Step>
    TimedLoop<Step, Always> Each(Step step) const;

  private:
    CountDown(float* timer, bool realTime) : own_(0.0f), timer_(timer), realTime_(realTime) {}

    float own_;
    float* timer_;
    bool realTime_;
};

// A loop over frames on a clock, tested and stepped where the routine stands in the resume
// pass, as the hand-written loop would be; its state stays in the routine's frame, so nothing is
// allocated. With dt the frame's game time step (its real time step for CountDown{s, true} and
// a real-time CountUp) and `wait` for co_await NextFrame{}:
//     CountDown{s}.While(hold)   while (t > 0 && hold()) { t -= dt; wait }
//     CountDown{s}.Each(step)    while (t > 0) { t -= dt; step(t); wait }
//     CountUp(end, step, rate)   for (t = 0; t < end;) { t += rate * dt; step(t); wait }
// and .While(hold) on any of them ends it early as `&& hold()` would, the clock tested first.
// The first step is taken at once; the routine goes on in the first frame whose test fails.
template <class Step, class Hold>
class TimedLoop {
  public:
    TimedLoop(float start, float* clock, float end, float rate, bool up, bool realTime, Step step,
              Hold hold)
        : own_(start),
          clock_(clock ? clock : &own_),
          end_(end),
          rate_(rate),
          up_(up),
          realTime_(realTime),
          step_(std::move(step)),
          hold_(std::move(hold)) {}
    TimedLoop(const TimedLoop& other)
        : own_(other.own_),
          clock_(other.clock_ == &other.own_ ? &own_ : other.clock_),
          end_(other.end_),
          rate_(other.rate_),
          up_(other.up_),
          realTime_(other.realTime_),
          step_(other.step_),
          hold_(other.hold_) {}
    TimedLoop& operator=(const TimedLoop&) = delete;

    // The same loop, ended early on the first frame that `hold` no longer holds.
    template <class NewHold>
    TimedLoop<Step, NewHold> While(NewHold hold) const {
        return TimedLoop<Step, NewHold>(own_, clock_ == &own_ ? nullptr : clock_, end_, rate_, up_,
                                        realTime_, step_, std::move(hold));
    }

    bool await_ready() { return Over(); }
    void await_suspend(Routine::Handle h) {
        Advance();
        h.promise().wait = WaitKind::Condition;
        h.promise().waitFrame = Time::frameCount();
        h.promise().target.condition = {&Test, this};
    }
    void await_resume() const noexcept {}

  private:
    bool Over() {
        const bool running = up_ ? *clock_ < end_ : *clock_ > 0.0f;
        return !(running && hold_());
    }
    void Advance() {
        const float dt = realTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (up_)
            *clock_ += rate_ * dt;
        else
            *clock_ -= dt;
        step_(*clock_);
    }
    static bool Test(void* self) {
        TimedLoop& loop = *static_cast<TimedLoop*>(self);
        if (loop.Over()) return true;
        loop.Advance();
        return false;
    }

    float own_;
    float* clock_;
    float end_;
    float rate_;
    bool up_;
    bool realTime_;
    Step step_;
    Hold hold_;
};

template <class Hold>
TimedLoop<NoStep, Hold> CountDown::While(Hold hold) const {
    return TimedLoop<NoStep, Hold>(own_, timer_ == &own_ ? nullptr : timer_, 0.0f, 1.0f, false,
                                   realTime_, NoStep{}, std::move(hold));
}

template <class Step>
TimedLoop<Step, Always> CountDown::Each(Step step) const {
    return TimedLoop<Step, Always>(own_, timer_ == &own_ ? nullptr : timer_, 0.0f, 1.0f, false,
                                   realTime_, std::move(step), Always{});
}

// A clock from 0 up to `end`, `rate` a second of game time (real time when `realTime`), handing
// `step` its value each frame (see TimedLoop):
//     co_await CountUp(fadeTime, [&](float t) { Fade(Clamp01(t / fadeTime)); });
template <class Step>
TimedLoop<Step, Always> CountUp(float end, Step step, float rate = 1.0f, bool realTime = false) {
    return TimedLoop<Step, Always>(0.0f, nullptr, end, rate, true, realTime, std::move(step),
                                   Always{});
}

// Runs the routines of one scene. Routines resume in the order they were started.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; returns its handle.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Behaviour* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const { return running_; }

    // Resumes every routine whose wait has ended.
    void ResumeReady();

    // Holds `count` routine frames of up to `frameBytes` bytes ready, so that a busy moment of
    // play never grows the pool. Instrumented builds (the sanitizers) make frames bigger; they
    // hold the next two sizes ready too.
    static void ReserveFrames(std::size_t frameBytes, int count);

  private:
    struct Slot {
        Routine::Handle handle{};
        const Behaviour* owner = nullptr;
        std::uint32_t generation = 1;
        std::int32_t prev = -1;
        std::int32_t next = -1;
        bool live = false;       // started and not finished
        bool executing = false;  // inside resume() right now
        bool stopRequested = false;
        // The routine's wait as it left it, so that testing it leaves the frame alone.
        WaitKind wait = WaitKind::None;
        std::int64_t waitFrame = 0;
        WaitTarget target{0.0};
    };

    void StopAllOwnedBy(const Behaviour* owner, bool everyOwner);
    bool IsReady(const Slot& slot) const;
    void Run(std::uint32_t index);
    void Finish(std::uint32_t index);
    void Unlink(std::uint32_t index);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> deadInPass_;
    std::int32_t head_ = -1;
    std::int32_t tail_ = -1;
    int running_ = 0;
    bool inPass_ = false;
};

}  // namespace eng
