// SPDX-License-Identifier: MIT
// MessageBox: a modal dialog built from its text, caption, icon and
// buttons. A carriage return in the text breaks the line; long lines wrap.
// Without an owner the box is centred on the screen, else over its owner,
// which is disabled while the box is open. Returns the id of the button
// that closed it (IDOK, IDCANCEL, IDYES ...), 0 when it cannot be shown.
#pragma once

#include "platform/user/dialogs/dialogs.h"
#include "platform/wintypes.h"

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_NOFOCUS = 0x8000;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFMASK = 0x0F00;
inline constexpr UINT MB_MODEMASK = 0x3000;
inline constexpr UINT MB_MISCMASK = 0xC000;

// A null caption is "Error".
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

namespace qor::user {

// The template MessageBox runs: the client area in screen pixels, then the
// icon (id kMessageBoxIconId) when the type has one, the text (id
// kMessageBoxTextId) and the buttons, whose ids are their answers.
inline constexpr int kMessageBoxIconId = 0xFFFE;
inline constexpr int kMessageBoxTextId = 0xFFFF;
DialogTemplate MessageBoxTemplate(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

}  // namespace qor::user
