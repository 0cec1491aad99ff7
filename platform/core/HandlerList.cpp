/*
 * Keeps an event's handlers in a reference-counted block, one reference for the list itself and
 * one for each raise holding it. Add and Remove edit the block in place while the list is its sole
 * holder, and otherwise build a changed copy and swap it in. Blocks whose count falls to zero go
 * to free lists by capacity.
 */
#include "platform/core/HandlerList.h"

#include <cstddef>
#include <new>

#include "platform/core/MainThread.h"

namespace eng {
namespace {

// Blocks by capacity class: 1, 2, 4, ... 2^(kClasses-1) handlers.
constexpr int kClasses = 12;

HandlerBlock* g_free[kClasses] = {};

// Rounds up to a power of two: 3 handlers give class 2, which has room for 4.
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
    if (cls < kClasses && g_free[cls]) {
        block = g_free[cls];
        // A free block keeps its link in the first entry's target, which exists even at capacity
        // 1.
        g_free[cls] = reinterpret_cast<HandlerBlock*>(block->items[0].target);
    }
    const std::uint32_t capacity = 1u << cls;
    if (!block) block = static_cast<HandlerBlock*>(::operator new(BytesFor(capacity)));
    block->refs = 1;
    block->count = count;
    block->capacity = capacity;
    return block;
}

void FreeBlock(HandlerBlock* block) {
    // Capacities above 2048 have no free list and are deleted.
    const int cls = ClassFor(block->capacity);
    if (cls >= kClasses) {
        ::operator delete(block);
        return;
    }
    block->items[0].target = g_free[cls];
    g_free[cls] = block;
}

}  // namespace

HandlerList::~HandlerList() {
    if (head_) Release(head_);
}

HandlerBlock* HandlerList::Acquire() const {
    MainThread::Check("a hub event was raised");
    // This extra reference makes a nested Add or Remove copy the block instead of changing it.
    if (head_) ++head_->refs;
    return head_;
}

void HandlerList::Release(HandlerBlock* block) {
    if (--block->refs == 0) FreeBlock(block);
}

void HandlerList::Add(HandlerEntry handler) {
    MainThread::Check("a hub event was subscribed to");
    const std::uint32_t n = head_ ? head_->count : 0;
    // Nobody is iterating the list and it has room: it grows in place.
    if (head_ && head_->refs == 1 && n < head_->capacity) {
        head_->items[n] = handler;
        ++head_->count;
        return;
    }
    // Reached when the list is empty, full or held by a raise; a full block of 4 is replaced by
    // one of 8.
    HandlerBlock* next = NewBlock(n + 1);
    for (std::uint32_t i = 0; i < n; ++i) next->items[i] = head_->items[i];
    next->items[n] = handler;
    // Drops the list's own reference; a raise still iterating keeps the old block alive until it
    // releases it.
    if (head_) Release(head_);
    head_ = next;
}

void HandlerList::Remove(HandlerEntry handler) {
    MainThread::Check("a hub event was unsubscribed from");
    if (!head_) return;
    int found = -1;
    // Searching from the end takes the newest duplicate: removing A from A, B, A leaves A, B.
    for (int i = static_cast<int>(head_->count) - 1; i >= 0; --i)
        if (head_->items[i] == handler) {
            found = i;
            break;
        }
    if (found < 0) return;
    const std::uint32_t n = head_->count;
    if (n == 1) {
        // An empty list is a null head, so a block in use has at least one handler.
        Release(head_);
        head_ = nullptr;
        return;
    }
    if (head_->refs == 1) {  // nobody is iterating: close the gap in place
        // Shifting down, rather than moving the last entry into the gap, keeps the calling order.
        for (std::uint32_t i = static_cast<std::uint32_t>(found); i + 1 < n; ++i)
            head_->items[i] = head_->items[i + 1];
        --head_->count;
        return;
    }
    HandlerBlock* next = NewBlock(n - 1);
    std::uint32_t out = 0;
    for (std::uint32_t i = 0; i < n; ++i)
        if (static_cast<int>(i) != found) next->items[out++] = head_->items[i];
    Release(head_);
    head_ = next;
}

}  // namespace eng
