// SPDX-License-Identifier: MIT
// Where the saver draws: a window of its own, or a window that a
// screen-saver daemon made for it.
//
// Daemons start their modules with "-root" (draw on the root window, or on
// the window named in XSCREENSAVER_WINDOW, which is how a daemon hands over
// its own full-screen window) or "-window-id ID" (a preview area, for
// instance). The double-dash spellings and "--window-id=ID" are accepted too.
// These arguments do not choose a mode: the saver still reads its own first
// argument, and any argument but "/c" and "-c" runs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor::host::x11 {

struct Embedding {
  enum class Target { kOwnWindow, kRootWindow, kGivenWindow };
  Target target = Target::kOwnWindow;
  uint32_t windowId = 0;  // kGivenWindow only
};

// Reads the embedding from the program's arguments (without argv[0]) and
// the value of XSCREENSAVER_WINDOW (null when unset). An explicit
// -window-id wins over XSCREENSAVER_WINDOW, which wins over -root. On a
// malformed window number returns false with a one-line reason in `error`.
bool ParseEmbedding(const std::vector<std::string>& args, const char* screensaverWindowEnv,
                    Embedding& embedding, std::string& error);

// A window number in decimal or in 0x hex, as X prints them; false for
// anything else, for 0 and for numbers beyond 32 bits.
bool ParseWindowId(const std::string& text, uint32_t& id);

}  // namespace qor::host::x11
