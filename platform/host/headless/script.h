// SPDX-License-Identifier: MIT
// The input script of the headless host: one command a line, `#` starts a
// comment, times in milliseconds of the virtual clock.
//
//   wait MS          let the program run for MS ms
//   move X Y         the pointer moves to X, Y (screen pixels)
//   click BUTTON [X Y]   left, right or middle: press and release
//   wheel up|down [N]    the mouse wheel turned N notches (1) at the pointer
//   key NAME         press and release (a letter, a digit, Return, Escape,
//                    Tab, space, Backspace, Delete, Left, Up, Right, Down,
//                    Home, End, PageUp, PageDown, F1 to F12, or a key
//                    number); Alt+NAME for a chord
//   type TEXT        the rest of the line, one key press per character
//   keyboard away    another program takes the keyboard (and the
//                    activation); `keyboard back` gives it back
//   screenshot FILE  the composed screen as a PNG file
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace qor::host {

// The bounds of a script: a test or a render needs a few hundred lines of
// a few words, and a `type` line becomes two events a character.
inline constexpr size_t kMaxScriptBytes = 1u << 20;
inline constexpr size_t kMaxScriptLineLength = 4096;

struct ScriptStep {
  enum class Kind { kWait, kEvent, kScreenshot };
  Kind kind = Kind::kWait;
  uint32_t waitMs = 0;  // kWait
  InputEvent event;     // kEvent
  std::string file;     // kScreenshot
  int line = 0;
};

// Parses a whole script into steps (a click or a key becomes its presses
// and releases). On error returns false with the 1-based line number and a
// reason; a line longer than kMaxScriptLineLength is an error.
bool ParseScript(std::string_view text, std::vector<ScriptStep>* steps, int* errorLine,
                 std::string* error);

// The key of a `key` name (see above): "a", "7", "Return", "PageUp", "F5",
// "65" ...; false when the name means nothing.
bool KeyByName(std::string_view name, uint16_t* virtualKey, uint8_t* character);

// A screen as QORSCR_SCREEN and `qorfract render --screen` give it: "WxH"
// or "WxH:AX:AY", the x in either case as in X geometry strings, each
// number decimal from 1 to 32767 (the 16 bits that GetDeviceCaps reports);
// without an aspect, 1:1.
bool ParseScreenSize(std::string_view text, ScreenInfo* screen);

}  // namespace qor::host
