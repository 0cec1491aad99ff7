#pragma once

#include <cstdint>

namespace eng {

// Counts heap allocations of the whole process. Linking the counting_alloc library replaces
// the global operator new, so everything allocated through new (containers, strings,
// make_unique) is counted:
//
//     auto mark = CountingAllocator::Mark();
//     ... frames of play ...
//     EXPECT_EQ(CountingAllocator::Since(mark), 0u);
class CountingAllocator {
  public:
    static std::uint64_t Count();
    static std::uint64_t Mark() { return Count(); }
    static std::uint64_t Since(std::uint64_t mark) { return Count() - mark; }
};

}  // namespace eng
