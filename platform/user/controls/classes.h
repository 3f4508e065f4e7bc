// SPDX-License-Identifier: MIT
// The procedures of the system's controls, which their classes name.
#pragma once

#include "platform/user/user.h"

namespace qor::user {

// The list a combo box drops down, a pop-up window of a class of its own.
inline constexpr const char* kComboListClass = "ComboLBox";

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qor::user
