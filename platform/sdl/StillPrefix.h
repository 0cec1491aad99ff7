#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Follows the items at the start of a draw order from frame to frame and tells which of them
// have looked the same for a while, so that they can be drawn once and the picture reused. An
// item is an object and a hash of how it looks this frame; an item that appears, or changes
// its look, starts settling again. Once warm, a frame allocates nothing.
class StillPrefix {
  public:
    // Items count as still after looking the same in `settleFrames` frames in a row; at most
    // `capacity` leading items are followed.
    StillPrefix(int settleFrames, std::size_t capacity);

    // Starts a frame: the items of the last one become what this one is compared with.
    void Begin();
    // The next item in draw order this frame; true when it is still (false beyond the capacity).
    bool Add(const void* object, std::uint64_t look);

    // Mixes `value` into the hash `h`.
    static std::uint64_t Mix(std::uint64_t h, std::uint64_t value);

  private:
    struct Entry {
        const void* object;
        std::uint64_t look;
        int stillFrames;
    };

    int settleFrames_;
    std::size_t capacity_;
    std::vector<Entry> last_;
    std::vector<Entry> now_;
    std::size_t cursor_ = 0;  // where in the last frame's items the next item is looked for
};

}  // namespace eng
