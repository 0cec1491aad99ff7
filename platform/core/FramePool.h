#pragma once

#include <cstddef>

namespace eng {

// Fixed-size block pool for coroutine frames. Blocks are kept in a few size classes and reused,
// so once the pool has grown to what play needs, starting a routine allocates nothing. Used on
// the main thread only, without locks (checked builds stop a program that does otherwise).
class FramePool {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
    // Makes sure `count` blocks of at least `size` bytes are free (warm-up before play).
    static void Reserve(std::size_t size, int count);
};

}  // namespace eng
