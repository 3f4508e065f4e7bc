// SPDX-License-Identifier: MIT
// What `qorscr --help` and `qorscr --version` answer. These two, and -h,
// are the only first arguments besides "/c" and "-c" that do not run the
// saver: a user who asks a Linux program for help or its version expects
// an answer on the terminal, not a blank screen.
#pragma once

#include <cstdio>
#include <string_view>

namespace qor::saver {

// The text for `argument` ("--help" or "-h": the usage; "--version": the
// version line), or an empty view for any other argument, which runs the
// program as usual.
std::string_view InformationFor(std::string_view argument);

// Writes the answer to `argv[1]` on `out` when there is one: true, with the
// exit code in `exitCode` (0, or 1 when the text could not be written).
// False when the program should run.
bool AnswerInformationRequest(int argc, char** argv, std::FILE* out, int& exitCode);

}  // namespace qor::saver
