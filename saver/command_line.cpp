// SPDX-License-Identifier: MIT
#include "saver/command_line.h"

namespace qor::saver {
namespace {
bool IsBlank(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}
}  // namespace

std::string_view FirstArgument(std::string_view commandLine) {
  size_t start = 0;
  while (start < commandLine.size() && IsBlank(commandLine[start])) ++start;
  size_t end = start;
  // Code 0 cannot occur inside a zero-terminated line; a view may hold one,
  // and it ends the argument like a blank.
  while (end < commandLine.size() && static_cast<unsigned char>(commandLine[end]) > 32) ++end;
  return commandLine.substr(start, end - start);
}

bool IsSetupArgument(std::string_view argument) { return argument == "/c" || argument == "-c"; }

}  // namespace qor::saver
