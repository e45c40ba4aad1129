// Arrays from the large-array allocator: small and large ones, sizes that
// are no multiple of a page, each usable over its whole length and given back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kicad/LargeArrayAllocator.h"

namespace {

TEST(LargeArrayAllocator, EveryByteOfSmallAndLargeArraysIsUsable) {
  const size_t mb = size_t(1) << 20;
  for (size_t bytes : {size_t(0), size_t(1), 4 * mb - 1, 4 * mb, 4 * mb + 1, 9 * mb + 12345}) {
    std::vector<uint32_t, LargeArrayAllocator<uint32_t>> values(bytes / sizeof(uint32_t));
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint32_t>(i * 2654435761u);
    for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], static_cast<uint32_t>(i * 2654435761u)) << bytes;
    // Growing copies into a new array and releases the old one.
    values.push_back(7);
    values.shrink_to_fit();
    EXPECT_EQ(values.back(), 7u);
  }
}

}  // namespace
