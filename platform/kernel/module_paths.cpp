// SPDX-License-Identifier: MIT
// Where the program's own file is: what a program asks to find the files
// installed with it.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/running_program_file.h"
#include "platform/kernel/testing.h"

namespace qor::kernel {
namespace {

std::string& ModuleFileOverride() {
  static std::string path;
  return path;
}

// Copies `text` the way the Windows functions do: as much as fits with its
// terminator; returns the count of characters copied.
int CopyOut(const std::string& text, LPSTR out, int size) {
  if (!out || size <= 0) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace

}  // namespace qor::kernel

namespace qor::kernel::testing {

void SetModuleFileName(const std::string& path) { ModuleFileOverride() = path; }

}  // namespace qor::kernel::testing

int GetModuleFileName(HINSTANCE instance, LPSTR fileName, int size) {
  (void)instance;  // one module
  const std::string& override = qor::kernel::ModuleFileOverride();
  return qor::kernel::CopyOut(override.empty() ? qor::kernel::RunningProgramFile() : override,
                              fileName, size);
}
