/*
 * Hands out memory blocks from one free list per size class, carving sixteen new blocks at a time
 * when a list runs dry. A free block holds the link to the next one in its own first bytes, so the
 * lists need no memory of their own. Sizes above the largest class bypass the pool and go to the
 * global operators.
 */
#include "platform/core/FramePool.h"

#include <new>

#include "platform/core/MainThread.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_POISON_FREE_FRAMES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ENG_POISON_FREE_FRAMES 1
#endif
#ifdef ENG_POISON_FREE_FRAMES
#include <sanitizer/asan_interface.h>
#endif

namespace eng {
namespace {

constexpr std::size_t kClassSizes[] = {128, 256, 512, 1024, 2048, 4096};
constexpr int kClassCount = sizeof kClassSizes / sizeof kClassSizes[0];
constexpr int kBlocksPerChunk = 16;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
};

SizeClass g_classes[kClassCount];

// Under the address sanitizer a free block is poisoned past its link, so a routine that goes
// on running on a frame that was given back is reported as a use after free.
void Poison(FreeBlock* block, int cls) {
#ifdef ENG_POISON_FREE_FRAMES
    // The link stays readable because Allocate and Reserve follow it while the block is free.
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(FreeBlock),
                              kClassSizes[cls] - sizeof(FreeBlock));
#else
    (void)block;
    (void)cls;
#endif
}

void Unpoison(FreeBlock* block, int cls) {
#ifdef ENG_POISON_FREE_FRAMES
    ASAN_UNPOISON_MEMORY_REGION(block, kClassSizes[cls]);
#else
    (void)block;
    (void)cls;
#endif
}

// Picks the smallest class that fits: 300 bytes gives index 2, the 512-byte blocks, and 4097 gives
// -1.
int ClassOf(std::size_t size) {
    for (int i = 0; i < kClassCount; ++i)
        if (size <= kClassSizes[i]) return i;
    return -1;
}

void Grow(int cls) {
    // Chunks are never returned: they are the pool.
    char* chunk = static_cast<char*>(::operator new(kClassSizes[cls] * kBlocksPerChunk));
    for (int i = 0; i < kBlocksPerChunk; ++i) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * kClassSizes[cls]);
        // Link first, then poison, pushing each block on the front of the list.
        block->next = g_classes[cls].free;
        g_classes[cls].free = block;
        Poison(block, cls);
    }
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const int cls = ClassOf(size);
    if (cls < 0) return ::operator new(size);
    MainThread::Check("a routine frame was made");
    if (!g_classes[cls].free) Grow(cls);
    FreeBlock* block = g_classes[cls].free;
    g_classes[cls].free = block->next;
    // The whole block is opened up before the caller writes to it.
    Unpoison(block, cls);
    return block;
}

void FramePool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    // The size must fall in the same class as at allocation, as it alone decides which list, or
    // the global delete, receives the block.
    const int cls = ClassOf(size);
    if (cls < 0) {
        ::operator delete(block);
        return;
    }
    MainThread::Check("a routine frame was freed");
    auto* node = static_cast<FreeBlock*>(block);
    node->next = g_classes[cls].free;
    g_classes[cls].free = node;
    Poison(node, cls);
}

void FramePool::Reserve(std::size_t size, int count) {
    const int cls = ClassOf(size);
    if (cls < 0) return;
    // Counts the blocks already free, then grows by whole chunks: asking for 20 with none free
    // makes two chunks, leaving 32.
    int available = 0;
    for (FreeBlock* b = g_classes[cls].free; b; b = b->next) ++available;
    while (available < count) {
        Grow(cls);
        available += kBlocksPerChunk;
    }
}

}  // namespace eng
