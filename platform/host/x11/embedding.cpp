// SPDX-License-Identifier: MIT
#include "platform/host/x11/embedding.h"

namespace qor::host::x11 {

// Turns the program's arguments and an environment value into the one place to draw.
// ParseEmbedding walks the arguments first, noting a window number and whether the root was asked
// for, and weighs them only afterwards, so the order of the different options does not matter.
// ParseWindowId reads the numbers from both sources and writes its result only on success.
bool ParseWindowId(const std::string& text, uint32_t& id) {
  std::string digits = text;
  int base = 10;
  // A bare "0x" is too short for this test, stays decimal and fails at the x.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits = digits.substr(2);
    base = 16;
  }
  if (digits.empty()) return false;
  uint64_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    value = value * base + digit;
    // Checked after each digit, so the value never passes 32 bits before the next multiplication
    // and the 64-bit sum cannot overflow.
    if (value > 0xFFFFFFFFu) return false;
  }
  if (value == 0) return false;
  id = static_cast<uint32_t>(value);
  return true;
}

bool ParseEmbedding(const std::vector<std::string>& args, const char* screensaverWindowEnv,
                    Embedding& embedding, std::string& error) {
  bool root = false;
  bool given = false;
  uint32_t givenId = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-root" || arg == "--root") {
      root = true;
      continue;
    }
    std::string value;
    if (arg == "-window-id" || arg == "--window-id") {
      if (i + 1 >= args.size()) {
        error = arg + " needs a window number";
        return false;
      }
      // Takes the next argument whatever it looks like: "-window-id -root" is a malformed number,
      // not a request for the root.
      value = args[++i];
    } else if (arg.rfind("--window-id=", 0) == 0) {
      value = arg.substr(12);
    } else if (arg.rfind("-window-id=", 0) == 0) {
      value = arg.substr(11);
    } else {
      continue;
    }
    // A later number replaces an earlier one: "-window-id 5 --window-id=0x10" gives 16.
    if (!ParseWindowId(value, givenId)) {
      error = "not a window number (decimal or 0x hex): \"" + value + "\"";
      return false;
    }
    given = true;
  }

  // Untouched until here, so a malformed argument leaves the caller's value as it was.
  embedding = Embedding{};
  if (given) {
    embedding.target = Embedding::Target::kGivenWindow;
    embedding.windowId = givenId;
    return true;
  }
  // Applies even without -root. An empty value counts as unset, and a malformed one goes unnoticed
  // when an argument named the window.
  if (screensaverWindowEnv != nullptr && *screensaverWindowEnv != '\0') {
    uint32_t id = 0;
    if (!ParseWindowId(screensaverWindowEnv, id)) {
      error = std::string("XSCREENSAVER_WINDOW is not a window number: \"") +
              screensaverWindowEnv + "\"";
      return false;
    }
    embedding.target = Embedding::Target::kGivenWindow;
    embedding.windowId = id;
    return true;
  }
  if (root) embedding.target = Embedding::Target::kRootWindow;
  return true;
}

}  // namespace qor::host::x11
