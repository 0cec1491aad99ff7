/*
 * Runs coroutines frame by frame. Start takes over a routine's frame, links a slot at the tail of
 * a list and runs it to its first wait; ResumeReady walks that list from the head and resumes the
 * routines whose wait is over. An awaitable leaves its wait in the promise, and Run copies it to
 * the slot after the coroutine suspends. Finish destroys the frame, but the slot is reused only
 * after Unlink, which is put off while a walk is under way. A slot's generation changes when its
 * routine ends, which makes old handles stale.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_INSTRUMENTED_FRAMES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ENG_INSTRUMENTED_FRAMES 1
#endif

namespace eng {
namespace {
// Float steps add up with rounding: a wait of 1 s at 1/60 s must end on the 60th frame.
constexpr double kWaitEpsilon = 1e-6;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool WaitForRoutine::await_suspend(Routine::Handle h) const noexcept {
    RoutineScheduler* scheduler = h.promise().scheduler;
    // Returning false resumes the waiting routine at once, since a target that has already ended
    // leaves nothing to wait for.
    if (!scheduler || !scheduler->IsRunning(target)) return false;
    h.promise().wait = WaitKind::Routine;
    h.promise().waitFrame = Time::frameCount();
    h.promise().target.routine = target;
    return true;
}

RoutineScheduler::RoutineScheduler() {
    // Up to 256 routines can be alive together before these lists have to grow.
    slots_.reserve(256);
    free_.reserve(256);
    deadInPass_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    // A routine that was moved from or already released has no coroutine; the caller gets a handle
    // of generation 0, which never counts as running.
    if (!h) return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.handle = h;
    slot.owner = owner;
    slot.live = true;
    slot.executing = false;
    slot.stopRequested = false;
    // Appending keeps the start order. A routine started during a resume pass is therefore reached
    // later in the same walk, where its waitFrame holds it back until the next frame.
    slot.prev = tail_;
    slot.next = -1;
    if (tail_ >= 0)
        slots_[tail_].next = static_cast<std::int32_t>(index);
    else
        head_ = static_cast<std::int32_t>(index);
    tail_ = static_cast<std::int32_t>(index);
    ++running_;
    h.promise().scheduler = this;
    // Taken before Run, because a routine that ends without waiting raises the generation there;
    // its handle is then already stale when Start returns it.
    const RoutineHandle handle{index, slot.generation};
    Run(index);
    return handle;
}

void RoutineScheduler::Run(std::uint32_t index) {
    slots_[index].executing = true;
    Routine::Handle h = slots_[index].handle;
    h.promise().wait = WaitKind::None;
    h.resume();
    // slots_ may have grown while the routine ran: index again.
    Slot& slot = slots_[index];
    slot.executing = false;
    // A stop requested while the routine was executing takes effect here, because a coroutine can
    // be destroyed only while suspended.
    if (h.done() || slot.stopRequested) {
        Finish(index);
        return;
    }
    const Routine::promise_type& p = h.promise();
    slot.wait = p.wait;
    slot.waitFrame = p.waitFrame;
    slot.target = p.target;
}

void RoutineScheduler::Finish(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.live) return;
    // The slot is marked dead and its generation raised before the frame is destroyed, since
    // destructors of the routine's locals may call back into the scheduler and must find it ended.
    slot.live = false;
    Routine::Handle h = slot.handle;
    slot.handle = nullptr;
    ++slot.generation;
    // Skips 0 on wrap-around, as that value means never started.
    if (slot.generation == 0) slot.generation = 1;
    --running_;
    if (inPass_)
        deadInPass_.push_back(index);
    else
        Unlink(index);
    h.destroy();
}

void RoutineScheduler::Unlink(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.prev >= 0)
        slots_[slot.prev].next = slot.next;
    else
        head_ = slot.next;
    if (slot.next >= 0)
        slots_[slot.next].prev = slot.prev;
    else
        tail_ = slot.prev;
    slot.prev = slot.next = -1;
    slot.owner = nullptr;
    free_.push_back(index);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = slots_[handle.slot];
    if (slot.executing)
        slot.stopRequested = true;
    else
        Finish(handle.slot);
}

void RoutineScheduler::StopAllOwnedBy(const Behaviour* owner) {
    StopAllOwnedBy(owner, false);
}

void RoutineScheduler::StopAllOwnedBy(const Behaviour* owner, bool everyOwner) {
    // Unlinking waits until the walk is over, so the list stays intact under it.
    const bool outerPass = inPass_;
    inPass_ = true;
    for (std::int32_t i = head_; i >= 0; i = slots_[i].next) {
        Slot& slot = slots_[i];
        if (!slot.live || (!everyOwner && slot.owner != owner)) continue;
        if (slot.executing)
            slot.stopRequested = true;
        else
            Finish(static_cast<std::uint32_t>(i));
    }
    // A call nested in another walk leaves the flag set and the dead slots linked; the outermost
    // walk unlinks them.
    inPass_ = outerPass;
    if (!outerPass) {
        for (std::uint32_t index : deadInPass_) Unlink(index);
        deadInPass_.clear();
    }
}

void RoutineScheduler::StopEverything() {
    StopAllOwnedBy(nullptr, true);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.generation == 0 || handle.slot >= slots_.size()) return false;
    const Slot& slot = slots_[handle.slot];
    // Both tests matter: a reused slot is live again, but under another generation.
    return slot.live && slot.generation == handle.generation;
}

bool RoutineScheduler::IsReady(const Slot& slot) const {
    // No wait ends in the frame it began: one begun in frame 10 is first tested in frame 11, even
    // if it is for 0 seconds.
    if (Time::frameCount() <= slot.waitFrame && slot.wait != WaitKind::None) return false;
    switch (slot.wait) {
        case WaitKind::None:
        case WaitKind::Frame:
            return true;
        case WaitKind::GameTime:
            return Time::time() + kWaitEpsilon >= slot.target.until;
        case WaitKind::RealTime:
            return Time::realtimeSinceStartup() + kWaitEpsilon >= slot.target.until;
        case WaitKind::Routine:
            return !IsRunning(slot.target.routine);
        case WaitKind::Condition:
            return slot.target.condition.test(slot.target.condition.context);
        case WaitKind::GameCountdown:
        case WaitKind::RealCountdown: {
            // As the loop: a timer that has run out resumes; one that has not loses this step.
            float& timer = *slot.target.countdown;
            // A timer of 0.03 with steps of 0.02 drops to 0.01 when the wait begins and to -0.01
            // at the next frame's test, so the routine resumes on the frame after that.
            if (timer <= 0.0f) return true;
            timer -= slot.wait == WaitKind::RealCountdown ? Time::unscaledDeltaTime()
                                                          : Time::deltaTime();
            return false;
        }
    }
    return true;
}

void RoutineScheduler::ReserveFrames(std::size_t frameBytes, int count) {
    FramePool::Reserve(frameBytes, count);
#ifdef ENG_INSTRUMENTED_FRAMES
    FramePool::Reserve(frameBytes * 2, count);
    FramePool::Reserve(frameBytes * 4, count);
#endif
}

void RoutineScheduler::ResumeReady() {
    inPass_ = true;
    for (std::int32_t i = head_; i >= 0; i = slots_[i].next) {
        Slot& slot = slots_[i];
        if (!slot.live || slot.executing) continue;
        // A test may run game code (a timed loop's step): if that stops this very routine, the
        // stop waits until the test is over, as it would inside the routine.
        slot.executing = true;
        const bool ready = IsReady(slot);
        Slot& tested = slots_[i];  // slots_ may have grown during the test
        tested.executing = false;
        if (tested.stopRequested)
            Finish(static_cast<std::uint32_t>(i));
        else if (ready)
            Run(static_cast<std::uint32_t>(i));
    }
    inPass_ = false;
    // Dead slots keep their next link until now, so the walk could step on from a routine that had
    // just finished.
    for (std::uint32_t index : deadInPass_) Unlink(index);
    deadInPass_.clear();
}

}  // namespace eng
