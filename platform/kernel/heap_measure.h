// SPDX-License-Identifier: MIT
// The measurement behind the heap queries, one form for each system.
#pragma once

#include <cstdint>

namespace qor::kernel {

// Bytes the process may still allocate; UINT64_MAX when nothing limits it.
uint64_t MeasuredHeapBytes();

}  // namespace qor::kernel
