// SPDX-License-Identifier: MIT
#include "platform/kernel/running_program_file.h"

#include <unistd.h>

namespace qor::kernel {

// Reads the link /proc/self/exe, taking the length from readlink's result because readlink writes
// no closing NUL.
std::string RunningProgramFile() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace qor::kernel
