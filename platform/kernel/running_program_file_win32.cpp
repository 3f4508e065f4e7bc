// SPDX-License-Identifier: MIT
#include "platform/kernel/running_program_file.h"

#include <windows.h>

namespace qor::kernel {

// Asks Windows for the executable's path; one that does not fit in MAX_PATH comes back empty, not
// cut short.
std::string RunningProgramFile() {
  char buffer[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  return std::string(buffer, n);
}

}  // namespace qor::kernel
