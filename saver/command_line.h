// SPDX-License-Identifier: MIT
// The first argument of the command line, which chooses the program's mode.
#pragma once

#include <string_view>

namespace qor::saver {

// The run of characters above code 32 after any leading characters of codes
// 1 to 32. No quoting; an empty or all-blank line gives the empty argument.
std::string_view FirstArgument(std::string_view commandLine);

// True for "/c" and "-c" exactly: configuration mode. Byte for byte, so the
// upper-case forms and longer arguments run the saver.
bool IsSetupArgument(std::string_view argument);

}  // namespace qor::saver
