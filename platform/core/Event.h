#pragma once

#include "platform/core/EventTracer.h"
#include "platform/core/HandlerList.h"

namespace eng {

// One event of a hub. Handlers are (target, operation) pairs:
//
//     GameEvents::OnStartGame.Subscribe<&GameManager::BeginGame>(this);     // in OnEnable
//     GameEvents::OnStartGame.Unsubscribe<&GameManager::BeginGame>(this);   // in OnDisable
//
// Subscribe appends; Unsubscribe removes the last equal handler; Raise calls the handlers of
// the list as it was when the raise began, in order. Raises may nest.
template <class... Args>
class Event {
  public:
    using Function = void (*)(void*, Args...);

    constexpr explicit Event(const char* name) : name_(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    const char* name() const { return name_; }

    template <auto Method, class T>
    void Subscribe(T* target) {
        list_.Add(Entry(target, &Call<Method, T>));
    }
    template <auto Method, class T>
    void Unsubscribe(T* target) {
        list_.Remove(Entry(target, &Call<Method, T>));
    }
    // A plain function with a context pointer (for tools and tests).
    void Subscribe(void* target, Function fn) { list_.Add(Entry(target, fn)); }
    void Unsubscribe(void* target, Function fn) { list_.Remove(Entry(target, fn)); }

    int SubscriberCount() const { return list_.Count(); }

    void Raise(Args... args) const {
        if (EventTracer::enabled()) EventTracer::Trace(name_, args...);
        HandlerBlock* block = list_.Acquire();
        if (!block) return;
        for (std::uint32_t i = 0; i < block->count; ++i) {
            const HandlerEntry& h = block->items[i];
            reinterpret_cast<Function>(h.op)(h.target, args...);
        }
        HandlerList::Release(block);
    }

  private:
    template <auto Method, class T>
    static void Call(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }
    static HandlerEntry Entry(void* target, Function fn) {
        return HandlerEntry{target, reinterpret_cast<void (*)()>(fn)};
    }

    const char* name_;
    HandlerList list_;
};

}  // namespace eng
