// SPDX-License-Identifier: MIT
// The "static" class: text that the user reads, icons, frames and
// rectangles. It takes neither the focus nor clicks.
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/controls/classes.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/paint.h"
#include "platform/user/dialogs/template.h"
#include "platform/user/drawing.h"
#include "platform/user/solid_paint.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

// Runs the window procedure of a control that shows text, a standard icon, a filled rectangle or a
// frame, chosen by the type bits of its window style. StaticProc keeps the font and the icon
// ordinal in the window's extra words, and messages that change what is shown invalidate the
// window. WM_PAINT then goes through Paint, which draws icons and shapes itself and passes the
// remaining types to PaintText. An icon control takes its ordinal from its text, so the text must
// be stored before the ordinal is looked up.
constexpr int kFontWord = 0;  // HFONT from WM_SETFONT
// Both constants are byte offsets into the window's extra bytes. A WORD takes two bytes, so the
// font fills 0 and 1 and this one 2 and 3; the class needs at least four extra bytes.
constexpr int kIconWord = 2;  // the standard icon's ordinal for SS_ICON
constexpr int kIconSize = 32;

DWORD StaticType(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & SS_TYPEMASK; }

std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  // One byte more than the text, for the terminator: "Hello" needs 6. The resize below cuts back
  // to the count copied, so the terminator is not part of the string.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

void PaintText(HWND hwnd, HDC dc, const RECT& client, DWORD style) {
  HBRUSH brush = ControlColors(hwnd, dc, CTLCOLOR_STATIC);
  FillRect(dc, &client, brush);
  // Must follow ControlColors, so that the grey replaces whatever text colour that call left in
  // the DC.
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SelectObject(dc, ControlFont(hwnd, kFontWord));
  UINT format = 0;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS; break;
    // Plain left-aligned text and types without a case of their own wrap at word breaks.
    default: format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS; break;
  }
  // Without this flag DrawText takes "&" as a mnemonic mark and underlines the next character
  // instead of drawing it.
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  const std::string text = WindowText(hwnd);
  RECT r = client;
  // Keeps the brush filled in above visible behind the letters.
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

void Paint(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  switch (style & SS_TYPEMASK) {
    case SS_ICON: {
      HBRUSH brush = ControlColors(hwnd, dc, CTLCOLOR_STATIC);
      FillRect(dc, &client, brush);
      DrawStandardIcon(dc, 0, 0, GetWindowWord(hwnd, kIconWord));
      return;
    }
    // Frames and rectangles have the colours of the screen background
    // (grey), the window frame (black) and the window (white).
    case SS_BLACKRECT: FillSolid(dc, client, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillSolid(dc, client, GetSysColor(COLOR_BACKGROUND)); return;
    case SS_WHITERECT: FillSolid(dc, client, GetSysColor(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: FrameSolid(dc, client, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: FrameSolid(dc, client, GetSysColor(COLOR_BACKGROUND)); return;
    case SS_WHITEFRAME: FrameSolid(dc, client, GetSysColor(COLOR_WINDOW)); return;
    default: PaintText(hwnd, dc, client, style); return;
  }
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (StaticType(hwnd) == SS_ICON) {
        // An icon control shows the icon its text names, at the icon's size.
        SetWindowWord(hwnd, kIconWord, static_cast<WORD>(IconOrdinal(WindowText(hwnd))));
        // SWP_NOMOVE makes the two zeros before the size count for nothing: the control stays in
        // place and becomes 32 by 32, whatever size it was created with.
        SetWindowPos(hwnd, 0, 0, 0, kIconSize, kIconSize, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_SETFONT:
      SetWindowWord(hwnd, kFontWord, wParam);
      // The low word of lParam is the sender's redraw flag; when it is 0 the new font shows at the
      // next repaint.
      if (LOWORD(static_cast<DWORD>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowWord(hwnd, kFontWord);
    case WM_SETTEXT: {
      // DefWindowProc stores the new text, so it has to run before WindowText reads it back for
      // the icon lookup.
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      if (StaticType(hwnd) == SS_ICON)
        SetWindowWord(hwnd, kIconWord, static_cast<WORD>(IconOrdinal(WindowText(hwnd))));
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      // PaintText picks grey or normal text by the enabled state, so a change of state needs a
      // repaint.
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case STM_SETICON: {
      // Read before it is overwritten, because the sender gets the previous icon back as the
      // result.
      const WORD old = GetWindowWord(hwnd, kIconWord);
      SetWindowWord(hwnd, kIconWord, wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case STM_GETICON:
      return GetWindowWord(hwnd, kIconWord);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Clicks go through to the dialog underneath.
      return HTTRANSPARENT;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace qor::user
