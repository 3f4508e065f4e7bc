// SPDX-License-Identifier: MIT
#pragma once

// qorfract digest: the stored form of a password read from an input
// stream. The registered command reads the program's standard input; tests
// call RunDigest with a stream of their own.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace qor::tools {

// The password is the bytes of `in` up to the first newline or the end.
// Prints the stored form and a newline on `out`; 63 bytes at most and no
// NUL byte, else one line on `err` and kUsageError. `beforeReading` runs
// once the arguments are good, right before the first byte is read.
int RunDigest(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, const std::function<void()>& beforeReading = {});

}  // namespace qor::tools
