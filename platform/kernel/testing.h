// SPDX-License-Identifier: MIT
// What tests of programs on the layer may change in KERNEL, and programs
// may not: only tests include this.
#pragma once

#include <string>

namespace qor::kernel::testing {

// Tests that run a program inside the test process make GetModuleFileName
// give the program's own file, so that it finds the files installed beside
// it; an empty path goes back to the running process's.
void SetModuleFileName(const std::string& path);

}  // namespace qor::kernel::testing
