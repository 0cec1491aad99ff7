#pragma once

#include <cstdint>

namespace eng {

// One subscriber of an event: the target object and a function that calls the target's
// operation. Two handlers are equal when both parts are.
struct HandlerEntry {
    void* target = nullptr;
    void (*op)() = nullptr;  // type-erased; Event<Args...> knows the real signature

    bool operator==(const HandlerEntry&) const = default;
};

// A list of handlers, shared by the event and the raises that are iterating it. Blocks come
// from a pool and are reused, so subscribing and unsubscribing during play allocate nothing
// once warm.
struct HandlerBlock {
    int refs;
    std::uint32_t count;
    std::uint32_t capacity;
    HandlerEntry items[1];  // really `capacity` entries
};

// The subscriber list of one event: empty (nullptr) or a block. A block that a raise holds is
// never changed: subscribing or unsubscribing meanwhile puts a new block in its place, so each
// raise calls exactly the handlers there were when it began. Single-threaded, like the rest of
// the engine; checked builds stop a program that touches a list off the main thread.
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
    int Count() const { return head_ ? static_cast<int>(head_->count) : 0; }

    // The current list, held until Release; nullptr when empty.
    HandlerBlock* Acquire() const;
    static void Release(HandlerBlock* block);

  private:
    HandlerBlock* head_ = nullptr;
};

}  // namespace eng
