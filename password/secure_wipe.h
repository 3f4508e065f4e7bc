// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace qor::password {

// Overwrites n bytes at p with zeros in a way the compiler may not drop as
// a dead store: for buffers that held a typed password or its stored form.
void WipeSecret(void* p, std::size_t n);

}  // namespace qor::password
