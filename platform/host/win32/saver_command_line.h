// SPDX-License-Identifier: MIT
// The command line that Windows gives a screen saver (.scr), read into what
// the layer's program and the Win32 host need.
//
//   /s               run the saver
//   /c, /c:HWND      the setup dialog, owned by HWND when given
//   (nothing)        the setup dialog: Windows runs a .scr that way when
//                    the user opens it
//   /p HWND, /p:HWND the preview, drawn as a child window of HWND
//   /a HWND, /a:HWND the change-password dialog, owned by HWND
//
// "-" may stand for "/", and p, a and c before a window number may be
// capitals. Everything else goes to the program as it is, so the program's
// own dispatch decides: "/c" and "-c" are its setup dialog, anything else
// its saver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor::host::win32 {

struct SaverCommandLine {
  enum class Mode { kProgram, kPreview, kChangePassword };
  Mode mode = Mode::kProgram;
  // The preview's window, or the owner of the setup or change-password
  // dialog; 0 for none.
  uintptr_t window = 0;
  // The arguments the program runs with.
  std::vector<std::string> programArgs;
};

// Reads the arguments after the program's name. False with a one-line
// reason when a preview has no window number.
bool ParseSaverCommandLine(const std::vector<std::string>& args, SaverCommandLine& line,
                           std::string& error);

}  // namespace qor::host::win32
