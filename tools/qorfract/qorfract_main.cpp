// SPDX-License-Identifier: MIT
// qorfract: command-line tools built on the saver's own code. The first
// argument names a command (see command_registry.h); the rest is its own.

#include <iostream>
#include <string>
#include <vector>

#include "platform/host/secret_memory.h"
#include "tools/qorfract/command_registry.h"

int main(int argc, char** argv) {
  const std::vector<std::string> commandLine(argv + 1, argv + argc);
  // The password it reads: no core dump or debugger may see it.
  if (!commandLine.empty() && commandLine.front() == "digest") qor::host::MakeProcessUndumpable();
  const int code = qor::tools::RunCommandLine(commandLine, std::cout, std::cerr);
  std::cout.flush();
  return code;
}
