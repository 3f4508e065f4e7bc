// SPDX-License-Identifier: MIT
// Outside text (a script line, an argument, a file name) quoted in a line on
// standard error, made safe to show: a control byte could otherwise end the
// line early, move the cursor or change the terminal's colours.
#pragma once

#include <string>
#include <string_view>

namespace qor::host {

// `text` with each control byte (0x00 to 0x1F and 0x7F) written as an
// escape: \t, \n and \r by name, the others as \xHH in lower-case hex. A
// backslash becomes \\, so the escapes cannot be mistaken for text. Every
// other byte stays as it is.
std::string PrintableText(std::string_view text);

}  // namespace qor::host
