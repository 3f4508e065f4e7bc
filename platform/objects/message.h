// SPDX-License-Identifier: MIT
// The message record that a window object's responses receive: the message
// as the window procedure got it, and the result that the response sets.
// Widths are those of Windows 3.x: a 16-bit wParam, a 32-bit lParam whose
// low and high words are read separately, a 32-bit result.
#pragma once

#include "platform/wintypes.h"

namespace qor::objects {

struct Message {
  HWND receiver = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;

  WORD LParamLo() const { return LOWORD(static_cast<DWORD>(lParam)); }
  WORD LParamHi() const { return HIWORD(static_cast<DWORD>(lParam)); }

  // Set by a dialog's default handling: the message goes on to the dialog
  // manager's own processing, as when a dialog procedure answers FALSE.
  bool passedOn = false;
};

}  // namespace qor::objects
