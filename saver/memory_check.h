// SPDX-License-Identifier: MIT
// The saver's one memory check, made at start before anything is allocated.
//
// A picture needs its four point buffers and the generator's two coordinate
// arrays, 4 bytes a point each: 24 bytes a point in all, and one block of 4
// bytes a point. Checking both up front turns a shortage into a message the
// user can act on instead of a fatal allocation failure later.
#pragma once

#include <cstdint>

namespace qor::saver {

// 24 x maxPoints and 4 x maxPoints, each product formed in 32 bits.
uint32_t RequiredFreeMemory(int16_t maxPoints);
uint32_t RequiredLargestBlock(int16_t maxPoints);

// Both figures must be met; exactly meeting them is enough.
bool EnoughMemory(int16_t maxPoints, uint32_t freeInAll, uint32_t largestBlock);

}  // namespace qor::saver
