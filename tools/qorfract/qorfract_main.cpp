// SPDX-License-Identifier: MIT
// qorfract: command-line tools built on the saver's own code. The first
// argument names a command (see command_registry.h); the rest is its own.

#include <iostream>
#include <string>
#include <vector>

#include "tools/qorfract/command_registry.h"

int main(int argc, char** argv) {
  const std::vector<std::string> commandLine(argv + 1, argv + argc);
  const int code = qor::tools::RunCommandLine(commandLine, std::cout, std::cerr);
  std::cout.flush();
  return code;
}
