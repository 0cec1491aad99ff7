#include "platform/core/FramePool.h"

#include <new>

#include "platform/core/MainThread.h"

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
        block->next = g_classes[cls].free;
        g_classes[cls].free = block;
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
    return block;
}

void FramePool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const int cls = ClassOf(size);
    if (cls < 0) {
        ::operator delete(block);
        return;
    }
    MainThread::Check("a routine frame was freed");
    auto* node = static_cast<FreeBlock*>(block);
    node->next = g_classes[cls].free;
    g_classes[cls].free = node;
}

void FramePool::Reserve(std::size_t size, int count) {
    const int cls = ClassOf(size);
    if (cls < 0) return;
    int available = 0;
    for (FreeBlock* b = g_classes[cls].free; b; b = b->next) ++available;
    while (available < count) {
        Grow(cls);
        available += kBlocksPerChunk;
    }
}

}  // namespace eng
