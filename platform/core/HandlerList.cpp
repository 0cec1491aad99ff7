#include "platform/core/HandlerList.h"

#include <cstddef>
#include <new>

namespace eng {
namespace {

// Blocks by capacity class: 1, 2, 4, ... 2^(kClasses-1) handlers.
constexpr int kClasses = 12;

HandlerBlock* g_free[kClasses] = {};
std::atomic_flag g_poolLock = ATOMIC_FLAG_INIT;

struct PoolGuard {
    PoolGuard() {
        while (g_poolLock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~PoolGuard() { g_poolLock.clear(std::memory_order_release); }
};

int ClassFor(std::uint32_t count) {
    int cls = 0;
    while ((1u << cls) < count) ++cls;
    return cls;
}

std::size_t BytesFor(std::uint32_t capacity) {
    return offsetof(HandlerBlock, items) + sizeof(HandlerEntry) * capacity;
}

HandlerBlock* NewBlock(std::uint32_t count) {
    const int cls = ClassFor(count);
    HandlerBlock* block = nullptr;
    if (cls < kClasses) {
        PoolGuard guard;
        if (g_free[cls]) {
            block = g_free[cls];
            g_free[cls] = reinterpret_cast<HandlerBlock*>(block->items[0].target);
        }
    }
    const std::uint32_t capacity = 1u << cls;
    if (!block) {
        void* memory = ::operator new(BytesFor(capacity));
        block = static_cast<HandlerBlock*>(memory);
        new (&block->refs) std::atomic<int>(0);
    }
    block->refs.store(1, std::memory_order_relaxed);
    block->count = count;
    block->capacity = capacity;
    return block;
}

void FreeBlock(HandlerBlock* block) {
    const int cls = ClassFor(block->capacity);
    if (cls >= kClasses) {
        ::operator delete(block);
        return;
    }
    PoolGuard guard;
    block->items[0].target = g_free[cls];
    g_free[cls] = block;
}

}  // namespace

HandlerList::~HandlerList() {
    HandlerBlock* block = head_.exchange(nullptr);
    if (block) Release(block);
}

HandlerBlock* HandlerList::Acquire() const {
    HandlerBlock* block = head_.load(std::memory_order_acquire);
    if (block) block->refs.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void HandlerList::Release(HandlerBlock* block) {
    if (block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) FreeBlock(block);
}

int HandlerList::Count() const {
    HandlerBlock* block = head_.load(std::memory_order_acquire);
    return block ? static_cast<int>(block->count) : 0;
}

void HandlerList::Add(HandlerEntry handler) {
    HandlerBlock* current = head_.load(std::memory_order_acquire);
    for (;;) {
        const std::uint32_t n = current ? current->count : 0;
        HandlerBlock* next = NewBlock(n + 1);
        for (std::uint32_t i = 0; i < n; ++i) next->items[i] = current->items[i];
        next->items[n] = handler;
        if (head_.compare_exchange_weak(current, next, std::memory_order_acq_rel)) {
            if (current) Release(current);
            return;
        }
        Release(next);  // `current` now holds what the field holds: try again
    }
}

void HandlerList::Remove(HandlerEntry handler) {
    HandlerBlock* current = head_.load(std::memory_order_acquire);
    for (;;) {
        if (!current) return;
        int found = -1;
        for (int i = static_cast<int>(current->count) - 1; i >= 0; --i)
            if (current->items[i] == handler) {
                found = i;
                break;
            }
        if (found < 0) return;
        HandlerBlock* next = nullptr;
        if (current->count > 1) {
            next = NewBlock(current->count - 1);
            std::uint32_t out = 0;
            for (std::uint32_t i = 0; i < current->count; ++i)
                if (static_cast<int>(i) != found) next->items[out++] = current->items[i];
        }
        if (head_.compare_exchange_weak(current, next, std::memory_order_acq_rel)) {
            Release(current);
            return;
        }
        if (next) Release(next);
    }
}

}  // namespace eng
