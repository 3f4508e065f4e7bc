// SPDX-License-Identifier: MIT
// The default processing of messages.
//
// SC_SCREENSAVE starts nothing: this program is the screen saver, there is
// no other to start. Alt+F4 closes only a window with a system menu
// (WS_SYSMENU), as a dialog has: the saver has none, and a saver that asks
// for its password must not close on a key chord behind the prompt's back.
// A press on the system menu box (SC_MOUSEMENU) and Alt+Space (SC_KEYMENU)
// open the system menu of such a window (system_menu.h); its Move is
// SC_MOVE without a hit code, which moves the window with the keyboard.
#include <algorithm>
#include <cstring>

#include "platform/gdi/text.h"
#include "platform/user/drawing.h"
#include "platform/user/nonclient.h"
#include "platform/user/system_menu.h"
#include "platform/user/window_table.h"
#include "platform/user/wiped_text.h"

using namespace qor::user::internal;

namespace {

LRESULT SysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  switch (wParam & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
    case SC_MOVE: {
      if ((wParam & 0x000F) != HTCAPTION) {
        qor::user::TrackKeyboardMove(hwnd);
        return 0;
      }
      // Dragging by the caption: the pointer moves the window until the
      // left button comes up.
      int x = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
      int y = static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
      BeginDrag(hwnd, x, y);
      return 0;
    }
    case SC_MOUSEMENU: qor::user::TrackSystemMenu(hwnd, GetMessageTime()); return 0;
    case SC_KEYMENU:
      // Alt with another letter would choose from a menu bar, which the
      // layer's windows do not have.
      if (LOWORD(static_cast<DWORD>(lParam)) == ' ') {
        qor::user::TrackSystemMenu(hwnd, -1);
      } else {
        MessageBeep(0);
      }
      return 0;
    case SC_SCREENSAVE:  // nothing to start: see above
    default: return 0;
  }
}

LRESULT SetCursorDefault(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // A parent may decide for its children.
  if (!IsTopLevel(*w) && Find(w->parent)) {
    if (SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    w = Find(hwnd);
    if (!w) return FALSE;
  }
  const int hit = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
  if (hit == HTCLIENT) {
    if (w->cls && w->cls->wc.hCursor) {
      SetCursor(w->cls->wc.hCursor);
      return TRUE;
    }
    return FALSE;
  }
  if (hit == HTERROR) return FALSE;
  SetCursor(ArrowCursor());
  return TRUE;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: {
      if (auto* cs = qor::user::LParamAs<CREATESTRUCT>(lParam); cs && cs->lpszName &&
                                                                !IS_INTRESOURCE(cs->lpszName)) {
        qor::user::internal::ReplaceText(w->text, cs->lpszName);
      }
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      if (auto* r = qor::user::LParamAs<RECT>(lParam)) {
        const RECT in = qor::user::NonClientInsets(w->style, w->exStyle);
        r->left = static_cast<int16_t>(r->left + in.left);
        r->top = static_cast<int16_t>(r->top + in.top);
        r->right = static_cast<int16_t>(std::max<int>(r->left, r->right - in.right));
        r->bottom = static_cast<int16_t>(std::max<int>(r->top, r->bottom - in.bottom));
      }
      return 0;
    }
    case WM_NCHITTEST: {
      POINT p{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
              static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
      return static_cast<int16_t>(qor::user::NonClientHitTest(hwnd, p));
    }
    case WM_NCPAINT: qor::user::PaintNonClient(hwnd); return 0;
    case WM_NCACTIVATE:
      w->captionActive = wParam != FALSE;
      qor::user::PaintNonClient(hwnd);
      return TRUE;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCAPTION) {
        SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      } else if (wParam == static_cast<WPARAM>(HTSYSMENU)) {
        SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
      }
      return 0;
    case WM_SYSCHAR:
      SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return 0;
    case WM_SETTEXT: {
      const char* text = qor::user::LParamAs<const char>(lParam);
      qor::user::internal::ReplaceText(w->text, text ? text : "");
      if (w->style & WS_CAPTION) qor::user::PaintNonClient(hwnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buffer = qor::user::LParamAs<char>(lParam);
      if (!buffer || wParam == 0) return 0;
      const size_t n = std::min<size_t>(w->text.size(), static_cast<size_t>(wParam) - 1);
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return SysCommand(hwnd, wParam, lParam);
    case WM_ERASEBKGND: {
      if (!w->cls || !w->cls->wc.hbrBackground) return 0;
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(static_cast<HDC>(wParam), &r, w->cls->wc.hbrBackground);
      return 1;
    }
    case WM_SETCURSOR: return SetCursorDefault(hwnd, wParam, lParam);
    case WM_MOUSEWHEEL:
      // A control that does not scroll leaves the wheel to its parent.
      if (!IsTopLevel(*w) && Find(w->parent)) return SendMessage(w->parent, message, wParam, lParam);
      return 0;
    case WM_MOUSEACTIVATE: {
      if (!IsTopLevel(*w) && Find(w->parent)) {
        if (LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
      }
      return MA_ACTIVATE;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CTLCOLOR: {
      // Window text on the window colour.
      SetTextColor(static_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(static_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
      return GetSysColorBrush(COLOR_WINDOW);
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (static_cast<DWORD>(lParam) & (1u << 29))) {
        const HWND top = TopLevelOf(hwnd);
        if (static_cast<DWORD>(GetWindowLong(top, GWL_STYLE)) & WS_SYSMENU) {
          SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
      }
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    default: return 0;
  }
}
