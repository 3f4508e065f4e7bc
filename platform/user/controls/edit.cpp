// SPDX-License-Identifier: MIT
// The "edit" class, single-line: typing, Backspace and Delete, the caret
// keys with Shift to select, a click to place the caret, EM_SETSEL and the
// other messages the dialogs use, password marks for ES_PASSWORD.
//
// Without ES_AUTOHSCROLL a field takes only the characters that fit into
// its width, as such fields always did; with it the text scrolls to keep
// the caret in view. The caret is a steady bar: it does not blink, so a
// screenshot shows the same field at any moment.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/kernel/program_run.h"
#include "platform/user/controls/classes.h"
#include "platform/user/controls/controls.h"
#include "platform/user/drawing.h"
#include "platform/user/solid_paint.h"
#include "platform/user/user.h"
#include "platform/user/wiped_text.h"

namespace qor::user {
namespace {

constexpr int kMargin = 2;  // pixels between the field's edge and its text
constexpr int kDefaultLimit = 30000;

struct EditState {
  int anchor = 0;  // where a selection started
  int caret = 0;   // the other end of the selection, where the caret is
  int scroll = 0;  // pixels of text scrolled out at the left
  int limit = kDefaultLimit;
  bool modified = false;
  bool focused = false;
  bool tracking = false;
  char passwordChar = 0;
  HFONT font = 0;
};

// What a field that went while its message was handled works on for the
// rest of that message: nothing it keeps.
struct GoneField {
  EditState state;
};

// A field's state, in its window.
EditState& StateOf(HWND hwnd) {
  if (EditState* s = MakeWindowPrivate<EditState>(hwnd)) return *s;
  EditState& gone = qor::kernel::RunPart<GoneField>().state;
  gone = EditState{};
  return gone;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

std::string TextOf(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

// What the field shows: the text, or one mark a character.
std::string Shown(const EditState& s, const std::string& text) {
  return s.passwordChar ? std::string(text.size(), s.passwordChar) : text;
}

// What the field shows now. A password field's marks come from its length
// alone, so its text is not copied just to be drawn or measured.
std::string ShownText(HWND hwnd, const EditState& s) {
  if (s.passwordChar) {
    return std::string(static_cast<size_t>(GetWindowTextLength(hwnd)), s.passwordChar);
  }
  return TextOf(hwnd);
}

// The copies of a field's text that editing makes are wiped when they go:
// the text of a password field must not stay behind in freed memory.
struct WipedCopies {
  std::string& a;
  std::string& b;
  ~WipedCopies() {
    internal::WipeText(a);
    internal::WipeText(b);
  }
};

HFONT FontOf(const EditState& s) {
  return s.font ? s.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// Pen positions of every character boundary of `shown`, from its start:
// text extents add up character by character.
std::vector<int> Boundaries(HDC dc, const std::string& shown) {
  std::vector<int> x(shown.size() + 1, 0);
  for (size_t i = 0; i < shown.size(); ++i) {
    SIZE size{0, 0};
    GetTextExtentPoint(dc, shown.c_str() + i, 1, &size);
    x[i + 1] = x[i] + size.cx;
  }
  return x;
}

int TextAreaWidth(HWND hwnd) {
  RECT c;
  GetClientRect(hwnd, &c);
  return std::max(0, c.right - 2 * kMargin);
}

void Notify(HWND hwnd, WORD code) {
  SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
              MAKELPARAM(hwnd, code));
}

void Paint(HWND hwnd, HDC dc) {
  EditState& s = StateOf(hwnd);
  RECT c;
  GetClientRect(hwnd, &c);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HBRUSH brush = 0;
  if (HWND parent = GetParent(hwnd))
    brush = static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, CTLCOLOR_EDIT)));
  if (!brush) brush = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  FillRect(dc, &c, brush);
  SelectObject(dc, FontOf(s));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const std::string shown = ShownText(hwnd, s);
  const std::vector<int> x = Boundaries(dc, shown);
  const int top = std::max(0, (c.bottom - tm.tmHeight) / 2);
  const int origin = kMargin - s.scroll;
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, origin, top, shown.c_str(), static_cast<int>(shown.size()));
  const int from = std::min(s.anchor, s.caret), to = std::max(s.anchor, s.caret);
  const bool showSelection = s.focused || (StyleOf(hwnd) & ES_NOHIDESEL);
  if (showSelection && from < to) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOut(dc, origin + x[static_cast<size_t>(from)], top, shown.c_str() + from, to - from);
  }
  if (s.focused) {
    const int cx = origin + x[static_cast<size_t>(s.caret)];
    FillSolid(dc, cx, top, cx + 1, top + tm.tmHeight, GetSysColor(COLOR_WINDOWTEXT));
  }
}

void Redraw(HWND hwnd) {
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  Paint(hwnd, dc);
  ReleaseDC(hwnd, dc);
}

// Keeps the caret inside the visible part of the text.
void ScrollToCaret(HWND hwnd) {
  EditState& s = StateOf(hwnd);
  if (!(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
    s.scroll = 0;
    return;
  }
  HDC dc = GetDC(hwnd);
  SelectObject(dc, FontOf(s));
  const std::vector<int> x = Boundaries(dc, ShownText(hwnd, s));
  ReleaseDC(hwnd, dc);
  const int width = TextAreaWidth(hwnd);
  const int caretX = x[static_cast<size_t>(s.caret)];
  if (caretX - s.scroll > width - 1) s.scroll = caretX - width + 1;
  if (caretX < s.scroll) s.scroll = caretX;
  s.scroll = std::max(0, s.scroll);
}

void SetSelection(HWND hwnd, int anchor, int caret) {
  EditState& s = StateOf(hwnd);
  const int length = GetWindowTextLength(hwnd);
  s.anchor = std::clamp(anchor, 0, length);
  s.caret = std::clamp(caret, 0, length);
  ScrollToCaret(hwnd);
  Redraw(hwnd);
}

// Replaces the selection by `insert`; false (and nothing changes) when the
// result would pass the limit or, without ES_AUTOHSCROLL, the width.
bool ReplaceSelection(HWND hwnd, const std::string& insert) {
  EditState& s = StateOf(hwnd);
  std::string text = TextOf(hwnd);
  std::string next;
  const WipedCopies wiped{text, next};
  const int from = std::min(s.anchor, s.caret), to = std::max(s.anchor, s.caret);
  // Built in one buffer, without temporaries that would hold the text.
  next.reserve(text.size() + insert.size());
  next.append(text, 0, static_cast<size_t>(from))
      .append(insert)
      .append(text, static_cast<size_t>(to));
  if (static_cast<int>(next.size()) > s.limit && !insert.empty()) {
    Notify(hwnd, EN_MAXTEXT);
    return false;
  }
  if (!(StyleOf(hwnd) & ES_AUTOHSCROLL) && !insert.empty()) {
    HDC dc = GetDC(hwnd);
    SelectObject(dc, FontOf(s));
    SIZE size{0, 0};
    const std::string shown = Shown(s, next);
    GetTextExtentPoint(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    ReleaseDC(hwnd, dc);
    if (size.cx > TextAreaWidth(hwnd)) {
      Notify(hwnd, EN_MAXTEXT);
      return false;
    }
  }
  SetWindowText(hwnd, next.c_str());
  s.anchor = s.caret = from + static_cast<int>(insert.size());
  s.modified = true;
  ScrollToCaret(hwnd);
  Notify(hwnd, EN_UPDATE);
  Redraw(hwnd);
  Notify(hwnd, EN_CHANGE);
  return true;
}

int CharacterAt(HWND hwnd, int clientX) {
  EditState& s = StateOf(hwnd);
  HDC dc = GetDC(hwnd);
  SelectObject(dc, FontOf(s));
  const std::vector<int> x = Boundaries(dc, ShownText(hwnd, s));
  ReleaseDC(hwnd, dc);
  const int at = clientX - kMargin + s.scroll;
  int best = 0;
  for (size_t i = 0; i < x.size(); ++i)
    if (std::abs(x[i] - at) < std::abs(x[static_cast<size_t>(best)] - at)) best = static_cast<int>(i);
  return best;
}

void KeyDown(HWND hwnd, WPARAM key) {
  EditState& s = StateOf(hwnd);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const int length = GetWindowTextLength(hwnd);
  int caret = s.caret;
  switch (key) {
    case VK_LEFT: caret = std::max(0, caret - 1); break;
    case VK_RIGHT: caret = std::min(length, caret + 1); break;
    case VK_HOME: caret = 0; break;
    case VK_END: caret = length; break;
    case VK_DELETE:
      if (StyleOf(hwnd) & ES_READONLY) return;
      if (s.anchor == s.caret) {
        if (s.caret >= length) return;
        s.anchor = s.caret + 1;
      }
      ReplaceSelection(hwnd, "");
      return;
    default: return;
  }
  SetSelection(hwnd, shift ? s.anchor : caret, caret);
}

void Char(HWND hwnd, WPARAM ch) {
  EditState& s = StateOf(hwnd);
  if (StyleOf(hwnd) & ES_READONLY) return;
  if (ch == '\b') {
    if (s.anchor == s.caret) {
      if (s.caret == 0) return;
      s.anchor = s.caret - 1;
    }
    ReplaceSelection(hwnd, "");
    return;
  }
  if (ch < 0x20 || ch > 0xFF) return;
  char c = static_cast<char>(ch);
  const DWORD style = StyleOf(hwnd);
  if (style & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (style & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!ReplaceSelection(hwnd, std::string(1, c))) MessageBeep(0);
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      EditState& s = StateOf(hwnd);
      s = EditState{};
      if (StyleOf(hwnd) & ES_PASSWORD) s.passwordChar = '*';
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      StateOf(hwnd).font = wParam;
      if (LOWORD(static_cast<DWORD>(lParam))) Redraw(hwnd);
      return 0;
    case WM_GETFONT:
      return StateOf(hwnd).font;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      EditState& s = StateOf(hwnd);
      s.anchor = s.caret = 0;
      s.scroll = 0;
      s.modified = false;
      Redraw(hwnd);
      Notify(hwnd, EN_CHANGE);
      return result;
    }
    case WM_SETFOCUS:
      StateOf(hwnd).focused = true;
      Redraw(hwnd);
      Notify(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      StateOf(hwnd).focused = false;
      Redraw(hwnd);
      Notify(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_KEYDOWN:
      KeyDown(hwnd, wParam);
      return 0;
    case WM_CHAR:
      Char(hwnd, wParam);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      const int at = CharacterAt(hwnd, static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))));
      const bool shift = (wParam & MK_SHIFT) != 0;
      EditState& s = StateOf(hwnd);
      s.tracking = true;
      SetCapture(hwnd);
      SetSelection(hwnd, shift ? s.anchor : at, at);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (StateOf(hwnd).tracking) {
        const int at = CharacterAt(hwnd, static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))));
        SetSelection(hwnd, StateOf(hwnd).anchor, at);
      }
      return 0;
    case WM_LBUTTONUP:
      if (StateOf(hwnd).tracking) {
        StateOf(hwnd).tracking = false;
        ReleaseCapture();
      }
      return 0;
    case EM_GETSEL: {
      const EditState& s = StateOf(hwnd);
      return MAKELONG(static_cast<WORD>(std::min(s.anchor, s.caret)),
                      static_cast<WORD>(std::max(s.anchor, s.caret)));
    }
    case EM_SETSEL: {
      // The start is the selection's anchor and the end is where the caret
      // goes, whichever of them comes first in the text; positions past
      // the text (an end of -1 among them) mean its end. A start of -1
      // takes the selection away and leaves the caret where it is.
      const int start = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
      const int end = static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
      if (start == -1) {
        const int caret = StateOf(hwnd).caret;
        SetSelection(hwnd, caret, caret);
        return TRUE;
      }
      const int length = GetWindowTextLength(hwnd);
      auto clampPos = [length](int v) { return v < 0 ? length : std::min(v, length); };
      SetSelection(hwnd, clampPos(start), clampPos(end));
      return TRUE;
    }
    case EM_REPLACESEL: {
      const char* text = LParamAs<const char>(lParam);
      ReplaceSelection(hwnd, text ? text : "");
      return 0;
    }
    case EM_LIMITTEXT:
      StateOf(hwnd).limit = wParam ? wParam : kDefaultLimit;
      return 0;
    case EM_GETMODIFY:
      return StateOf(hwnd).modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      StateOf(hwnd).modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return 1;
    case EM_LINELENGTH:
      return GetWindowTextLength(hwnd);
    case EM_CANUNDO:
      return FALSE;
    case EM_EMPTYUNDOBUFFER:
      return 0;
    case EM_SETPASSWORDCHAR:
      StateOf(hwnd).passwordChar = static_cast<char>(wParam);
      Redraw(hwnd);
      return 0;
    case EM_GETRECT: {
      if (RECT* r = LParamAs<RECT>(lParam)) {
        GetClientRect(hwnd, r);
        InflateRect(r, -kMargin, 0);
      }
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace qor::user
