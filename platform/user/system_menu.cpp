// SPDX-License-Identifier: MIT
// The system menu in the classic look: a white pop-up with a black border
// below the system menu box, "Move" and, after a separator, "Close" with
// its key "Alt+F4"; the chosen item in the highlight colour.
//
// Like every menu of the era it runs its own loop while it is open, holding
// the mouse: Up and Down go from item to item, Return or the underlined
// letter chooses, Escape or Alt leaves; a click on an item chooses it, a
// press elsewhere leaves the menu, and the release of the press that opened
// it keeps it open. Other messages (painting, timers) go on meanwhile.
#include "platform/user/system_menu.h"

#include <algorithm>
#include <cctype>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/program_run.h"
#include "platform/user/solid_paint.h"
#include "platform/user/drawing.h"
#include "platform/user/modal_loop.h"
#include "platform/user/monitor_area.h"
#include "platform/user/nonclient.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

constexpr const char* kMenuClass = "#32768";

struct Item {
  const char* text;
  const char* key;
  WPARAM command;
};
constexpr Item kItems[kSystemMenuItems] = {{"&Move", "", SC_MOVE}, {"&Close", "Alt+F4", SC_CLOSE}};

// The item rows: text from the left margin, keys right-aligned before the
// right margin, the separator a line in a gap of its own.
constexpr int kLeftMargin = 14;
constexpr int kRightMargin = 14;
constexpr int kKeyGap = 24;
constexpr int kSeparatorHeight = 8;

struct MenuState {
  HWND menu = 0;
  HWND owner = 0;
  int hot = -1;
  int itemHeight = 20;
};

// The run's: a program that ends while its menu is open (ExitProgram
// unwinds the menu's loop) leaves none open for the next.
MenuState& State() { return qor::kernel::RunPart<MenuState>(); }

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

int ItemTop(int index, int itemHeight) { return index == 0 ? 0 : itemHeight + kSeparatorHeight; }

// The item under a point of the menu's client area, -1 for none.
int ItemAt(int x, int y) {
  RECT c;
  GetClientRect(State().menu, &c);
  if (x < 0 || x >= c.right) return -1;
  for (int i = 0; i < kSystemMenuItems; ++i) {
    const int top = ItemTop(i, State().itemHeight);
    if (y >= top && y < top + State().itemHeight) return i;
  }
  return -1;
}

void Paint(HDC dc) {
  const MenuState& s = State();
  RECT c;
  GetClientRect(s.menu, &c);
  FillSolid(dc, c, GetSysColor(COLOR_MENU));
  SelectObject(dc, MenuFont());
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < kSystemMenuItems; ++i) {
    const int top = ItemTop(i, s.itemHeight);
    RECT row{0, static_cast<int16_t>(top), c.right, static_cast<int16_t>(top + s.itemHeight)};
    const bool hot = i == s.hot;
    if (hot) FillSolid(dc, row, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT text = row;
    text.left = kLeftMargin;
    text.right = static_cast<int16_t>(c.right - kRightMargin);
    DrawText(dc, kItems[i].text, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    DrawText(dc, kItems[i].key, -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  const int line = s.itemHeight + kSeparatorHeight / 2 - 1;
  FillSolid(dc, 0, line, c.right, line + 1, GetSysColor(COLOR_MENUTEXT));
}

void Redraw() {
  if (!State().menu) return;
  HDC dc = GetDC(State().menu);
  Paint(dc);
  ReleaseDC(State().menu, dc);
}

void SetHot(int hot) {
  if (State().hot == hot) return;
  State().hot = hot;
  Redraw();
}

LRESULT MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (hwnd == State().menu) Paint(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool RegisterMenuClass() {
  WNDCLASS existing;
  if (GetClassInfo(0, kMenuClass, &existing)) return true;
  WNDCLASS wc{};
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = MenuProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kMenuClass;
  return RegisterClass(&wc) != 0;
}

// The menu's size from its texts: the widest row, the rows and the
// separator, the border around them.
SIZE MenuSize() {
  HDC dc = GetDC(0);
  SelectObject(dc, MenuFont());
  int widest = 0;
  for (const Item& item : kItems) {
    RECT t{0, 0, 0, 0};
    DrawText(dc, item.text, -1, &t, DT_CALCRECT | DT_SINGLELINE);
    SIZE key{};
    GetTextExtentPoint(dc, item.key, static_cast<int>(std::char_traits<char>::length(item.key)), &key);
    widest = std::max(widest, t.right + (key.cx ? kKeyGap + key.cx : 0));
  }
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  ReleaseDC(0, dc);
  State().itemHeight = tm.tmHeight + 4;
  const RECT border = NonClientInsets(WS_POPUP | WS_BORDER, 0);
  return SIZE{static_cast<int16_t>(kLeftMargin + widest + kRightMargin + border.left + border.right),
              static_cast<int16_t>(kSystemMenuItems * State().itemHeight + kSeparatorHeight +
                                   border.top + border.bottom)};
}

bool IsKey(UINT m) {
  return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP ||
         m == WM_CHAR || m == WM_SYSCHAR;
}

// A point of the menu's client area on the owner's system menu box.
bool OnSystemBox(HWND owner, LPARAM clientPoint) {
  POINT p{static_cast<int16_t>(LOWORD(static_cast<DWORD>(clientPoint))),
          static_cast<int16_t>(HIWORD(static_cast<DWORD>(clientPoint)))};
  ClientToScreen(State().menu, &p);
  return NonClientHitTest(owner, p) == static_cast<UINT>(HTSYSMENU);
}

}  // namespace

HWND OpenSystemMenu() { return State().menu; }

void TrackSystemMenu(HWND hwnd, LONG pressTime) {
  if (State().menu || !IsWindow(hwnd) || !RegisterMenuClass()) return;
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (!(style & WS_SYSMENU)) return;
  const SIZE size = MenuSize();
  const HWND menu = CreateWindowEx(WS_EX_TOPMOST, kMenuClass, "", WS_POPUP | WS_BORDER, 0, 0,
                                   size.cx, size.cy, hwnd, 0, 0, nullptr);
  if (!menu) return;
  State() = MenuState{menu, hwnd, pressTime >= 0 ? -1 : 0, State().itemHeight};
  // The box starts where the client area does, at the frame's inner edge,
  // and ends on the line above the client area: the menu hangs from the
  // box's bottom-left corner, kept on the screen, and goes above the
  // window when there is no room below.
  POINT corner{0, 0};
  ClientToScreen(hwnd, &corner);
  RECT frame, menuRect;
  GetWindowRect(hwnd, &frame);
  GetWindowRect(menu, &menuRect);
  const int menuWidth = menuRect.right - menuRect.left, menuHeight = menuRect.bottom - menuRect.top;
  // On the monitor of the window.
  const RECT monitor = MonitorAreaOf(frame);
  const int x = std::max<int>(monitor.left, std::min<int>(corner.x, monitor.right - menuWidth));
  int y = corner.y;
  if (y + menuHeight > monitor.bottom) y = std::max<int>(monitor.top, frame.top - menuHeight);
  SetWindowPos(menu, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(menu);
  SetCapture(menu);

  WPARAM chosen = 0;
  bool openingPress = pressTime >= 0;  // its release is still to come
  const auto going = [&] { return State().menu && IsWindow(hwnd) && GetCapture() == menu; };
  const auto handle = [&](MSG& msg) {
    if (IsKey(msg.message)) {
      const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
      if (down && (msg.wParam == VK_UP || msg.wParam == VK_DOWN)) {
        const int hot = State().hot;
        SetHot(hot < 0 ? 0 : (hot + 1) % kSystemMenuItems);  // two items: either way is the other
      } else if (down && msg.wParam == VK_RETURN && State().hot >= 0) {
        chosen = kItems[State().hot].command;
        return false;
      } else if (down && (msg.wParam == VK_ESCAPE || msg.wParam == VK_MENU)) {
        return false;
      } else if (down && msg.wParam == VK_F4 && (static_cast<DWORD>(msg.lParam) & (1u << 29))) {
        chosen = SC_CLOSE;
        return false;
      } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        TranslateMessage(&msg);  // the letters come as characters
      } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        const int letter = std::toupper(msg.wParam & 0xFF);
        const int index = letter == 'M' ? 0 : letter == 'C' ? 1 : -1;
        if (index >= 0) {
          chosen = kItems[index].command;
          return false;
        }
        if (letter != ' ') MessageBeep(0);
      }
      return true;
    }
    if (msg.hwnd == menu && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
      const int x0 = static_cast<int16_t>(LOWORD(static_cast<DWORD>(msg.lParam)));
      const int y0 = static_cast<int16_t>(HIWORD(static_cast<DWORD>(msg.lParam)));
      const int item = ItemAt(x0, y0);
      const bool buttonDown = (msg.wParam & MK_LBUTTON) != 0;
      if (msg.message == WM_MOUSEMOVE) {
        if (item >= 0 || buttonDown) SetHot(item);
      } else if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
        if (item >= 0) {
          SetHot(item);
        } else if (OnSystemBox(hwnd, msg.lParam) && pressTime >= 0 &&
                   static_cast<LONG>(msg.time) - pressTime <= static_cast<LONG>(GetDoubleClickTime())) {
          chosen = SC_CLOSE;  // a double click on the box
          return false;
        } else {
          return false;  // a press beside the menu leaves it
        }
      } else if (msg.message == WM_LBUTTONUP) {
        const bool first = openingPress;
        openingPress = false;
        if (item >= 0) {
          chosen = kItems[item].command;
          return false;
        }
        // The release of the press that opened the menu keeps it open;
        // any other release beside it leaves it.
        if (!first) return false;
      } else if (msg.message == WM_RBUTTONDOWN && item < 0) {
        return false;
      }
      return true;
    }
    DispatchMessage(&msg);
    return true;
  };
  RunModalLoop(going, handle);
  if (GetCapture() == menu) ReleaseCapture();
  State() = MenuState{0, 0, -1, State().itemHeight};
  // A window that went away while its menu was open took the menu along.
  if (IsWindow(hwnd)) DestroyWindow(menu);
  if (chosen && IsWindow(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, chosen, 0);
}

void TrackKeyboardMove(HWND hwnd) {
  if (!IsWindow(hwnd)) return;
  RECT start;
  GetWindowRect(hwnd, &start);
  int x = start.left, y = start.top;
  SetCapture(hwnd);
  const auto going = [&] { return IsWindow(hwnd) && GetCapture() == hwnd; };
  const auto handle = [&](MSG& msg) {
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      int dx = 0, dy = 0;
      switch (msg.wParam) {
        case VK_LEFT: dx = -kMoveStep; break;
        case VK_RIGHT: dx = kMoveStep; break;
        case VK_UP: dy = -kMoveStep; break;
        case VK_DOWN: dy = kMoveStep; break;
        case VK_RETURN: ReleaseCapture(); return true;
        case VK_ESCAPE:
          x = start.left;
          y = start.top;
          SetWindowPos(hwnd, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          ReleaseCapture();
          return true;
        default: return true;
      }
      x += dx;
      y += dy;
      SetWindowPos(hwnd, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return true;
    }
    if (IsKey(msg.message)) return true;
    if (msg.hwnd == hwnd && (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN)) {
      ReleaseCapture();  // a click leaves the window where it is
      return true;
    }
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) return true;
    DispatchMessage(&msg);
    return true;
  };
  RunModalLoop(going, handle);
  if (GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace qor::user
