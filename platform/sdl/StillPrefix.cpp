#include "platform/sdl/StillPrefix.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

constexpr std::uint64_t kSeed = 0x9e3779b97f4a7c15ull;

}  // namespace

StillPrefix::StillPrefix(int settleFrames, std::size_t capacity)
    : settleFrames_(settleFrames), capacity_(capacity) {
    last_.reserve(capacity);
    now_.reserve(capacity);
}

std::uint64_t StillPrefix::Mix(std::uint64_t h, std::uint64_t value) {
    // One round of a 64-bit finaliser over the pair: any change of a bit spreads over all.
    h ^= value + kSeed + (h << 6) + (h >> 2);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

void StillPrefix::Begin() {
    std::swap(last_, now_);
    now_.clear();
    cursor_ = 0;
}

bool StillPrefix::Add(const void* object, std::uint64_t look) {
    if (now_.size() == capacity_) return false;
    // The same item as last frame at the same place, or just after one that has gone; an
    // item found nowhere near is new here.
    int stillFrames = 0;
    for (std::size_t i = cursor_; i < last_.size() && i <= cursor_ + 1; ++i) {
        if (last_[i].object != object) continue;
        if (last_[i].look == look) stillFrames = std::min(last_[i].stillFrames + 1, settleFrames_);
        cursor_ = i + 1;
        break;
    }
    now_.push_back(Entry{object, look, stillFrames});
    return stillFrames >= settleFrames_;
}

}  // namespace eng
