// SPDX-License-Identifier: MIT
#include "platform/host/win32/saver_command_line.h"

#include <cctype>

namespace qor::host::win32 {
namespace {

// A window number as Windows writes it on a command line: decimal, not 0,
// within the 32 bits that a window handle carries.
bool ParseWindowNumber(const std::string& text, uintptr_t& window) {
  if (text.empty() || text.size() > 10) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value == 0 || value > 0xFFFFFFFFu) return false;
  window = static_cast<uintptr_t>(value);
  return true;
}

// "/x", "-x", "/x:NUMBER" or "-x:NUMBER" with x one of `letter`'s cases:
// true, with what follows the colon in `number` (empty without one).
bool IsSwitch(const std::string& arg, char letter, bool& colon, std::string& number) {
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return false;
  if (std::tolower(static_cast<unsigned char>(arg[1])) != letter) return false;
  if (arg.size() == 2) {
    colon = false;
    number.clear();
    return true;
  }
  if (arg[2] != ':') return false;
  colon = true;
  number = arg.substr(3);
  return true;
}

}  // namespace

bool ParseSaverCommandLine(const std::vector<std::string>& args, SaverCommandLine& line,
                           std::string& error) {
  line = SaverCommandLine{};
  if (args.empty()) {
    line.programArgs = {"/c"};
    return true;
  }
  const std::string& first = args[0];
  bool colon = false;
  std::string number;
  // The window's number after a colon, or as the next argument.
  auto windowOf = [&](uintptr_t& window) {
    const std::string text = colon ? number : (args.size() > 1 ? args[1] : std::string());
    return ParseWindowNumber(text, window);
  };
  if (IsSwitch(first, 'p', colon, number)) {
    line.mode = SaverCommandLine::Mode::kPreview;
    if (!windowOf(line.window)) {
      error = first + " needs the number of the window to draw the preview into";
      return false;
    }
    line.programArgs = {"/p"};
    return true;
  }
  if (IsSwitch(first, 'a', colon, number)) {
    line.mode = SaverCommandLine::Mode::kChangePassword;
    // Without a usable owner the dialog stands on its own.
    if (!windowOf(line.window)) line.window = 0;
    line.programArgs = {"/a"};
    return true;
  }
  if (IsSwitch(first, 'c', colon, number) && colon) {
    if (!ParseWindowNumber(number, line.window)) line.window = 0;
    line.programArgs = {"/c"};
    return true;
  }
  line.programArgs = args;
  return true;
}

}  // namespace qor::host::win32
