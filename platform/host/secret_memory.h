// SPDX-License-Identifier: MIT
// Keeping typed passwords out of places they would outlive the program in:
// core dumps and swap.
#pragma once

#include <cstddef>

namespace qor::host {

// From now on the process writes no core dump and no other process of the
// user may attach to it (gcore, a debugger): a dump taken while the unlock
// prompt holds text would hold it in the clear. Call at the very start of a
// program that reads passwords.
void MakeProcessUndumpable();

// Locks the pages that hold these bytes into memory, so they never reach
// swap, where the system allows it (a user's lock limit can refuse; the
// bytes are then only wiped after use, as always). Pages stay locked for the
// rest of the run: they are few, and every secret in them is wiped.
void KeepOutOfSwap(const void* bytes, std::size_t size);

}  // namespace qor::host
