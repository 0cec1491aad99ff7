#pragma once

#include <atomic>
#include <cstdint>

namespace eng {

// One subscriber of an event: the target object and a function that calls the target's
// operation. Two handlers are equal when both parts are.
struct HandlerEntry {
    void* target = nullptr;
    void (*op)() = nullptr;  // type-erased; Event<Args...> knows the real signature

    bool operator==(const HandlerEntry&) const = default;
};

// An immutable, reference-counted list of handlers. Lists come from a pool of blocks that are
// reused, so subscribing and unsubscribing during play allocate nothing once warm.
struct HandlerBlock {
    std::atomic<int> refs;
    std::uint32_t count;
    std::uint32_t capacity;
    HandlerEntry items[1];  // really `capacity` entries
};

// The subscriber list of one event: empty (nullptr) or an immutable block, replaced by
// compare-and-swap on every subscribe and unsubscribe.
class HandlerList {
public:
    constexpr HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
    ~HandlerList();

    // Appends at the end.
    void Add(HandlerEntry handler);
    // Takes out the last equal handler; unchanged if there is none.
    void Remove(HandlerEntry handler);
    int Count() const;

    // The current list, held until Release; nullptr when empty. A raise iterates exactly this
    // snapshot, whatever is subscribed or unsubscribed meanwhile.
    HandlerBlock* Acquire() const;
    static void Release(HandlerBlock* block);

private:
    mutable std::atomic<HandlerBlock*> head_{nullptr};
};

}  // namespace eng
