// SPDX-License-Identifier: MIT
#include "saver/memory_check.h"

#include <gtest/gtest.h>

namespace qor::saver {
namespace {

TEST(MemoryCheck, ThresholdsForPointCounts) {
  struct Case { int16_t points; uint32_t all; uint32_t block; };
  // The total is 24 bytes a point and the block 4, so 1000 points need 24000 and 4000. 16383 is
  // the largest count whose block stays below 65536 bytes; its total already needs 32-bit
  // arithmetic.
  for (Case c : {Case{1000, 24000, 4000}, Case{2000, 48000, 8000}, Case{16383, 393192, 65532}}) {
    EXPECT_EQ(RequiredFreeMemory(c.points), c.all) << c.points;
    EXPECT_EQ(RequiredLargestBlock(c.points), c.block) << c.points;
    // Equality passes; one byte less of either fails.
    EXPECT_TRUE(EnoughMemory(c.points, c.all, c.block));
    EXPECT_FALSE(EnoughMemory(c.points, c.all - 1, c.block));
    EXPECT_FALSE(EnoughMemory(c.points, c.all, c.block - 1));
  }
}

}  // namespace
}  // namespace qor::saver
