// SPDX-License-Identifier: MIT
// The "button" class: push buttons, default push buttons, check boxes,
// radio buttons, group boxes and owner-drawn buttons, in the classic look.
//
// A button reports a click to its parent as WM_COMMAND(id, MAKELPARAM(hwnd,
// BN_CLICKED)), sent when the left button is released over it after being
// pressed on it, or when the space bar is released while it has the focus.
#include <strings.h>

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/controls/classes.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/paint.h"
#include "platform/user/dialogs/dialogs.h"
#include "platform/user/drawing.h"
#include "platform/user/solid_paint.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

// Paints the system's button controls and turns mouse and keyboard input into clicks. ButtonProc
// receives the messages and keeps what must last between them in two window words, one for state
// and one for the font; the type is read from the window style whenever it is needed. Input
// changes the state word and then redraws at once through Paint, which picks a painter by type, so
// the bits must be stored before the drawing starts. A completed press ends in Click, which
// updates the automatic types and then notifies the parent. Focus changes also restyle sibling
// push buttons, so that the thick default outline follows the focus.
constexpr int kStateWord = 0;
// Both constants are byte offsets of 16-bit words in the window's extra bytes: the state takes
// bytes 0 and 1, so the font starts at 2.
constexpr int kFontWord = 2;

// The state word: the check state in the low two bits, then these.
constexpr WORD kPushed = BST_PUSHED;
constexpr WORD kFocus = BST_FOCUS;
// Stays set while the pointer is dragged off the button with the mouse button held; kPushed is
// what goes on and off then.
constexpr WORD kTracking = 0x0010;  // the left button went down on it
constexpr WORD kSpaceDown = 0x0020;

constexpr COLORREF kBlack = 0x000000;
constexpr int kBoxSize = 12;  // check boxes and radio buttons

// Read afresh on each call, because BM_SETSTYLE can change the type during the window's life.
DWORD ButtonType(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}
WORD State(HWND hwnd) { return GetWindowWord(hwnd, kStateWord); }
void SetState(HWND hwnd, WORD state) { SetWindowWord(hwnd, kStateWord, state); }

std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  // One more than the length, for the terminating null that GetWindowText writes; the resize below
  // cuts it off again and leaves an empty string when nothing was copied.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

// Owner-drawn buttons do not count here, so the focus handling below never changes their style.
bool IsPushType(DWORD type) {
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON;
}

// The text of a button, centred or after its box; returns where it went.
RECT DrawLabel(HWND hwnd, HDC dc, RECT area, UINT format, bool enabled) {
  const std::string text = WindowText(hwnd);
  SelectObject(dc, ControlFont(hwnd, kFontWord));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
  RECT measured = area;
  // DT_CALCRECT measures without drawing. The centring flags are taken out because the placement
  // is worked out by hand below, and the font is already selected so that the size is the right
  // one.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &measured,
           (format & ~(DT_CENTER | DT_VCENTER)) | DT_CALCRECT);
  const int width = measured.right - measured.left;
  const int height = measured.bottom - measured.top;
  RECT placed = area;
  // With an area from 10 to 90 and text 40 wide, left becomes 10 + (80 - 40) / 2 = 30. Without
  // DT_CENTER the text stays at the area's left edge; the vertical centring below is done for
  // either format.
  if (format & DT_CENTER) placed.left = static_cast<int16_t>(area.left + (area.right - area.left - width) / 2);
  placed.top = static_cast<int16_t>(area.top + (area.bottom - area.top - height) / 2);
  placed.right = static_cast<int16_t>(placed.left + width);
  placed.bottom = static_cast<int16_t>(placed.top + height);
  RECT drawn = placed;
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &drawn, DT_LEFT | DT_SINGLELINE);
  return placed;
}

// The rectangle stands two pixels off the text at the sides and one above and below, cut to
// `bounds` so that a long label cannot push it over the button's edges.
void DrawFocusAround(HDC dc, RECT r, const RECT& bounds) {
  InflateRect(&r, 2, 1);
  IntersectRect(&r, &r, &bounds);
  DrawFocusRect(dc, &r);
}

void PaintPushButton(HWND hwnd, HDC dc, const RECT& c, WORD state, DWORD type) {
  const bool enabled = IsWindowEnabled(hwnd);
  const bool pushed = (state & kPushed) != 0;
  const int w = c.right, h = c.bottom;
  HBRUSH brush = ControlColors(hwnd, dc, CTLCOLOR_BTN);
  FillRect(dc, &c, brush);
  // Too small for an outline and edges: the background fill is all such a button gets.
  if (w < 4 || h < 4) return;
  // The black outline with its corners cut off; a default button's is two
  // pixels thick.
  FillSolid(dc, 1, 0, w - 1, 1, kBlack);
  FillSolid(dc, 1, h - 1, w - 1, h, kBlack);
  FillSolid(dc, 0, 1, 1, h - 1, kBlack);
  FillSolid(dc, w - 1, 1, w, h - 1, kBlack);
  // The thickness of the outline, 1 or 2; the face, the edges and the label area are all measured
  // inward from it.
  int b = 1;
  if (type == BS_DEFPUSHBUTTON) {
    FrameSolid(dc, RECT{1, 1, static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1)}, kBlack);
    b = 2;
  }
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  FillSolid(dc, b, b, w - b, h - b, face);
  int shift = 0;
  if (pushed) {
    // Pressed in: a shadow along the top and left, the label one pixel
    // down and right.
    FillSolid(dc, b, b, w - b, b + 1, shadow);
    FillSolid(dc, b, b, b + 1, h - b, shadow);
    shift = 1;
  } else {
    FillSolid(dc, b, b, w - b - 1, b + 1, light);
    FillSolid(dc, b, b, b + 1, h - b - 1, light);
    // The shadow is two pixels thick and is drawn after the highlight, so it wins where they meet.
    // With b = 1 and h = 20 the left highlight covers rows 1 to 17 and the bottom shadow rows 17
    // and 18.
    FillSolid(dc, b, h - b - 2, w - b, h - b, shadow);
    FillSolid(dc, w - b - 2, b, w - b, h - b, shadow);
    FillSolid(dc, b + 1, h - b - 2, b + 2, h - b - 1, face);
    FillSolid(dc, w - b - 2, b + 1, w - b - 1, b + 2, face);
  }
  // All four sides move by `shift`, so the centred label moves by exactly that much. For an 80 by
  // 24 button with a thin outline the area is (3, 2, 77, 21), and (4, 3, 78, 22) when pushed.
  RECT area{static_cast<int16_t>(b + 2 + shift), static_cast<int16_t>(b + 1 + shift),
            static_cast<int16_t>(w - b - 2 + shift), static_cast<int16_t>(h - b - 2 + shift)};
  const RECT label = DrawLabel(hwnd, dc, area, DT_CENTER | DT_VCENTER, enabled);
  if (state & kFocus) DrawFocusAround(dc, label, area);
}

// Paints check boxes and radio buttons, and also takes any type that Paint does not send
// elsewhere. The background is filled first, since WM_ERASEBKGND leaves it to the painters.
void PaintBox(HWND hwnd, HDC dc, const RECT& c, WORD state, DWORD type) {
  const bool enabled = IsWindowEnabled(hwnd);
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  HBRUSH brush = ControlColors(hwnd, dc, CTLCOLOR_BTN);
  FillRect(dc, &c, brush);
  const bool leftText = (style & BS_LEFTTEXT) != 0;
  const int boxLeft = leftText ? c.right - kBoxSize : 0;
  const int boxTop = (c.bottom - kBoxSize) / 2;
  // 0 is unchecked, 1 checked and 2 the third state; BM_SETCHECK stores nothing higher.
  const int check = state & 3;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
    // A circle, with a dot when chosen.
    const int cx2 = boxLeft * 2 + kBoxSize - 1, cy2 = boxTop * 2 + kBoxSize - 1;
    for (int y = boxTop; y < boxTop + kBoxSize; ++y) {
      for (int x = boxLeft; x < boxLeft + kBoxSize; ++x) {
        // The centre of a 12-pixel box lies between two pixels, at 5.5, so distances are taken in
        // doubled coordinates to stay in whole numbers: for boxLeft 0, cx2 is 11 and pixel 5 has
        // dx = -1.
        const int dx = x * 2 - cx2, dy = y * 2 - cy2;
        const int d = dx * dx + dy * dy;  // in half pixels, squared
        // In a box at (0, 0), pixel (1, 5) gives 81 + 1 = 82 and belongs to the ring, (3, 5) gives
        // 26 and is window colour, and (5, 5) gives 2 and is part of the dot. Pixels beyond 121
        // keep the background, which rounds the corners.
        if (d <= 11 * 11 && d > 9 * 9) DotSolid(dc, x, y, kBlack);
        else if (d <= 9 * 9) DotSolid(dc, x, y, check ? (d <= 5 * 5 ? kBlack : window) : window);
      }
    }
  } else {
    const RECT box{static_cast<int16_t>(boxLeft), static_cast<int16_t>(boxTop),
                   static_cast<int16_t>(boxLeft + kBoxSize), static_cast<int16_t>(boxTop + kBoxSize)};
    // The third state is shown by a button-face filling without a cross.
    FillSolid(dc, box, check == 2 ? GetSysColor(COLOR_BTNFACE) : window);
    FrameSolid(dc, box, kBlack);
    if (check == 1) {
      // The cross of a checked box.
      for (int i = 1; i < kBoxSize - 1; ++i) {
        // Running from 1 to 10 keeps the cross inside the frame: i = 1 sets (1, 1) and (10, 1), i
        // = 10 sets (10, 10) and (1, 10), counted from the box's corner.
        DotSolid(dc, boxLeft + i, boxTop + i, kBlack);
        DotSolid(dc, boxLeft + kBoxSize - 1 - i, boxTop + i, kBlack);
      }
    }
  }
  RECT area = c;
  // Four pixels separate box and text. In a control 100 wide, left text ends at 84 before a box at
  // 88; otherwise the text starts at 16.
  if (leftText) area.right = static_cast<int16_t>(boxLeft - 4);
  else area.left = static_cast<int16_t>(kBoxSize + 4);
  const RECT label = DrawLabel(hwnd, dc, area, DT_VCENTER, enabled);
  if (state & kFocus) DrawFocusAround(dc, label, c);
}

void PaintGroupBox(HWND hwnd, HDC dc, const RECT& c) {
  HBRUSH brush = ControlColors(hwnd, dc, CTLCOLOR_BTN);
  SelectObject(dc, ControlFont(hwnd, kFontWord));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const std::string text = WindowText(hwnd);
  // The frame runs through the middle of the caption's line; the caption
  // interrupts it near the left. The inside is left alone: the controls
  // in the box paint there.
  RECT frame = c;
  frame.top = static_cast<int16_t>(tm.tmHeight / 2);
  FrameSolid(dc, frame, GetSysColor(COLOR_WINDOWFRAME));
  // Without a caption the frame stays unbroken.
  if (text.empty()) return;
  RECT label{8, 0, static_cast<int16_t>(c.right - 8), static_cast<int16_t>(tm.tmHeight)};
  RECT measured = label;
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
  // Clears the frame behind the caption with two pixels to spare on either side: a caption 40 wide
  // runs from 8 to 48, so 6 to 50 is filled. This must come after the frame and before the text.
  RECT back{6, 0, static_cast<int16_t>(measured.right + 2), static_cast<int16_t>(tm.tmHeight)};
  FillRect(dc, &back, brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, IsWindowEnabled(hwnd) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_LEFT);
}

void PaintOwnerDraw(HWND hwnd, HDC dc, const RECT& c, WORD state, UINT action) {
  // The parent chooses colours (and may paint) first, then draws the item.
  ControlColors(hwnd, dc, CTLCOLOR_BTN);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  item.itemAction = action;
  item.itemState = static_cast<UINT>(((state & kPushed) ? ODS_SELECTED : 0) |
                                     ((state & kFocus) ? ODS_FOCUS : 0) |
                                     (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED));
  item.hwndItem = hwnd;
  item.hDC = dc;
  item.rcItem = c;
  PointerParam param(&item);
  // SendMessage returns only when the parent has handled the message, so the local `item` outlives
  // its use there.
  SendMessage(GetParent(hwnd), WM_DRAWITEM, static_cast<WPARAM>(item.CtlID), param.lParam());
}

// `action` matters to owner-drawn buttons alone; the other painters draw the whole button from its
// state.
void Paint(HWND hwnd, HDC dc, UINT action = ODA_DRAWENTIRE) {
  RECT c;
  GetClientRect(hwnd, &c);
  const WORD state = State(hwnd);
  const DWORD type = ButtonType(hwnd);
  if (IsPushType(type)) PaintPushButton(hwnd, dc, c, state, type);
  else if (type == BS_GROUPBOX) PaintGroupBox(hwnd, dc, c);
  else if (type == BS_OWNERDRAW) PaintOwnerDraw(hwnd, dc, c, state, action);
  else PaintBox(hwnd, dc, c, state, type);
}

// Draws immediately instead of invalidating, so a press shows before the click is handled. A
// hidden button is skipped, as WM_PAINT later draws from the stored state.
void Redraw(HWND hwnd, UINT action = ODA_DRAWENTIRE) {
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  Paint(hwnd, dc, action);
  ReleaseDC(hwnd, dc);
}

// Clears first and then sets, so a bit named in both ends up set. When nothing changes there is no
// redraw, which keeps mouse moves and repeated key messages from making the button flicker.
void SetStateBits(HWND hwnd, WORD set, WORD clear, UINT action = ODA_DRAWENTIRE) {
  const WORD old = State(hwnd);
  const WORD now = static_cast<WORD>((old & ~clear) | set);
  if (now == old) return;
  SetState(hwnd, now);
  Redraw(hwnd, action);
}

// Unchecks the other automatic radio buttons of the group: the siblings
// from the last WS_GROUP before this button up to the next WS_GROUP.
void UncheckGroupSiblings(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  HWND groupStart = 0;
  // Becomes true at the button itself, so the next WS_GROUP after it ends the search. A button
  // that carries WS_GROUP is its own group's start, because the style is tested before this is
  // set.
  bool passed = false;
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    const DWORD style = static_cast<DWORD>(GetWindowLong(w, GWL_STYLE));
    if (style & WS_GROUP) {
      if (passed) break;
      groupStart = w;
    }
    if (w == hwnd) passed = true;
  }
  // With no WS_GROUP up to the button, the group begins at the parent's first child.
  for (HWND w = groupStart ? groupStart : GetWindow(parent, GW_CHILD); w;
       w = GetWindow(w, GW_HWNDNEXT)) {
    const DWORD style = static_cast<DWORD>(GetWindowLong(w, GWL_STYLE));
    if (w != groupStart && (style & WS_GROUP)) break;
    if (w != hwnd && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
      // The low style bits mean other things in other classes, so a match there counts only when
      // the window really is a button.
      char name[16] = {};
      GetClassName(w, name, sizeof name);
      if (strcasecmp(name, "button") == 0) SendMessage(w, BM_SETCHECK, 0, 0);
    }
  }
}

// The automatic types change their check before the parent hears of the click, so a parent that
// asks for BM_GETCHECK in its handler gets the new value. BS_AUTO3STATE goes 0, 1, 2, 0; an
// automatic check box in state 2 goes to 0. The other types leave the check to the parent. The
// parent may destroy the button in its handler, so callers touch nothing of it afterwards.
void Click(HWND hwnd) {
  const DWORD type = ButtonType(hwnd);
  const WORD check = State(hwnd) & 3;
  if (type == BS_AUTOCHECKBOX) SendMessage(hwnd, BM_SETCHECK, check ? 0 : 1, 0);
  else if (type == BS_AUTO3STATE) SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>((check + 1) % 3), 0);
  else if (type == BS_AUTORADIOBUTTON) {
    UncheckGroupSiblings(hwnd);
    SendMessage(hwnd, BM_SETCHECK, 1, 0);
  }
  SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
              MAKELPARAM(hwnd, BN_CLICKED));
}

bool IsPushButton(HWND hwnd) {
  if (!hwnd) return false;
  char name[16] = {};
  GetClassName(hwnd, name, sizeof name);
  return strcasecmp(name, "button") == 0 && IsPushType(ButtonType(hwnd));
}

void SetPushStyle(HWND hwnd, DWORD type) {
  if (IsPushButton(hwnd) && ButtonType(hwnd) != type)
    SendMessage(hwnd, BM_SETSTYLE, static_cast<WPARAM>(type), TRUE);
}

// In a dialog the push button with the focus is the default one, drawn
// with the thick outline; when the focus goes to anything else the
// dialog's own default button has it again.
void FocusArrives(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (!parent || !IsPushButton(hwnd)) return;
  // The siblings lose the default style before this button gains it, so two thick outlines are not
  // shown together.
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w != hwnd) SetPushStyle(w, BS_PUSHBUTTON);
  SetPushStyle(hwnd, BS_DEFPUSHBUTTON);
}

void FocusLeaves(HWND hwnd, HWND next) {
  HWND parent = GetParent(hwnd);
  if (!parent || !IsPushButton(hwnd)) return;
  if (IsPushButton(next) && GetParent(next) == parent) return;  // it takes over
  const DWORD defId = static_cast<DWORD>(SendMessage(parent, DM_GETDEFID, 0, 0));
  // 0 stands for a parent that names no default button; the leaving button then becomes a plain
  // one and no other is promoted.
  const WORD id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : 0;
  if (static_cast<WORD>(GetDlgCtrlID(hwnd)) != id) SetPushStyle(hwnd, BS_PUSHBUTTON);
  if (id) {
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
      if (static_cast<WORD>(GetDlgCtrlID(w)) == id) SetPushStyle(w, BS_DEFPUSHBUTTON);
  }
}

bool PointInClient(HWND hwnd, LPARAM lParam) {
  RECT c;
  GetClientRect(hwnd, &c);
  // The words are taken as signed because a captured mouse can be left of or above the button:
  // 0xFFFB is -5, not 65531. PtInRect leaves out the right and bottom edges.
  const POINT p{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
  return PtInRect(&c, p);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD type = ButtonType(hwnd);
  switch (message) {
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
      if (LOWORD(static_cast<DWORD>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowWord(hwnd, kFontWord);
    case WM_NCHITTEST:
      // Lets the mouse through to the controls that stand inside the box.
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      // These answers follow the current style, so they change as the focus handlers move the
      // default style between buttons.
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      return DLGC_BUTTON;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; treating it as a press makes
    // both clicks count.
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // With the capture the release arrives here even when the pointer has left the button, so
      // the tracking bits do get cleared.
      SetCapture(hwnd);
      SetStateBits(hwnd, kTracking | kPushed, 0, ODA_SELECT);
      return 0;
    case WM_MOUSEMOVE:
      if (State(hwnd) & kTracking) {
        if (PointInClient(hwnd, lParam)) SetStateBits(hwnd, kPushed, 0, ODA_SELECT);
        else SetStateBits(hwnd, 0, kPushed, ODA_SELECT);
      }
      return 0;
    case WM_LBUTTONUP: {
      // A copy from before the bits are cleared, since the test for a click below still needs
      // kPushed.
      const WORD state = State(hwnd);
      if (!(state & kTracking)) return 0;
      ReleaseCapture();
      SetStateBits(hwnd, 0, kTracking | kPushed, ODA_SELECT);
      // The button is already drawn released and the capture given up, so the parent's handler may
      // open a dialog or destroy the button. The point is tested again because the pointer can
      // have moved since the last WM_MOUSEMOVE.
      if ((state & kPushed) && PointInClient(hwnd, lParam)) Click(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      // The space bar is ignored while the mouse holds the button, so one press cannot give two
      // clicks. Key repeats find the bits already set and change nothing.
      if (wParam == VK_SPACE && type != BS_GROUPBOX && !(State(hwnd) & kTracking)) {
        SetStateBits(hwnd, kSpaceDown | kPushed, 0, ODA_SELECT);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYUP:
      // A space bar that went down in another window and comes up here does not click, because
      // kSpaceDown was not set.
      if (wParam == VK_SPACE && (State(hwnd) & kSpaceDown)) {
        SetStateBits(hwnd, 0, kSpaceDown | kPushed, ODA_SELECT);
        Click(hwnd);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
      FocusArrives(hwnd);
      SetStateBits(hwnd, kFocus, 0, ODA_FOCUS);
      return 0;
    case WM_KILLFOCUS: {
      const WORD state = State(hwnd);
      // Losing the focus cancels a press in progress: with kTracking and kSpaceDown cleared, the
      // later release finds nothing to complete.
      if (state & kTracking) ReleaseCapture();
      SetStateBits(hwnd, 0, kFocus | kTracking | kSpaceDown | kPushed, ODA_FOCUS);
      // For this message wParam is the window that gets the focus, or 0 when none does.
      FocusLeaves(hwnd, wParam);
      return 0;
    }
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_SETTEXT: {
      // The new text must be stored first, as the redraw reads it back from the window.
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      Redraw(hwnd);
      return result;
    }
    case BM_GETCHECK:
      return State(hwnd) & 3;
    case BM_SETCHECK: {
      // Values above 2 count as checked: 5 is stored as 1.
      const WORD check = static_cast<WORD>(wParam > 2 ? 1 : wParam);
      const WORD state = State(hwnd);
      if ((state & 3) != check) {
        // The low two bits hold a number, not flags, so both are cleared first; merely adding 1 to
        // a stored 2 would give 3.
        SetState(hwnd, static_cast<WORD>((state & ~3) | check));
        Redraw(hwnd, ODA_SELECT);
      }
      return 0;
    }
    case BM_GETSTATE:
      // The tracking and space bar bits are internal and are masked out of the answer.
      return State(hwnd) & (3 | kPushed | kFocus);
    case BM_SETSTATE:
      if (wParam) SetStateBits(hwnd, kPushed, 0, ODA_SELECT);
      else SetStateBits(hwnd, 0, kPushed, ODA_SELECT);
      return 0;
    case BM_SETSTYLE: {
      const LONG style = GetWindowLong(hwnd, GWL_STYLE);
      // Replaces the low word, where the button styles are, and keeps the window styles above it:
      // 0x50010001 with wParam 0 becomes 0x50010000, still visible and still the start of its
      // group.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFFF) | (wParam & 0xFFFF)));
      if (LOWORD(static_cast<DWORD>(lParam))) Redraw(hwnd);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace qor::user
