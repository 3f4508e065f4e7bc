// SPDX-License-Identifier: MIT
// The path of the running program's file, one form for each system.
#pragma once

#include <string>

namespace qor::kernel {

// Empty when the system does not say.
std::string RunningProgramFile();

}  // namespace qor::kernel
