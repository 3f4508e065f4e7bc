// SPDX-License-Identifier: MIT
// The "combobox" class as a drop-down list: a selection field showing the
// chosen item and a button; a click, F4 or Alt+Down opens the list of
// items below it, where a click or Enter chooses, and Escape or a click
// elsewhere closes it unchanged. Up and Down change the choice directly
// while it is closed. Owner-drawn boxes ask their parent for the items'
// height (WM_MEASUREITEM, while the box is created) and draw every item
// (WM_DRAWITEM); without CBS_HASSTRINGS their items are 32-bit values.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/kernel/kernel.h"
#include "platform/user/controls/classes.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/paint.h"
#include "platform/user/dialogs/dialogs.h"
#include "platform/user/drawing.h"
#include "platform/user/monitor_area.h"
#include "platform/user/solid_paint.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// With strings, `text` is the item and `data` an extra value that starts at 0 and is set by
// CB_SETITEMDATA. Without strings, `data` is the item itself and `text` stays empty.
struct Item {
  std::string text;
  DWORD data = 0;
};

// Made in WM_CREATE and erased in WM_NCDESTROY. It lives in a std::map, so a pointer to it stays
// valid while other boxes come and go, but not once its own box is destroyed.
struct ComboState {
  std::vector<Item> items;
  // The settled choice, -1 for none. Moving through the open list changes only `hot`; `selected`
  // follows when CloseList is told to choose.
  int selected = -1;
  int itemHeight = 16;
  int listMax = 0;  // pixels the dropped list may take below the field
  HFONT font = 0;
  bool focused = false;
  bool dropped = false;
  bool openedByPress = false;  // the button that opened the list is still down
  int hot = -1;                // the highlighted item of the open list
  int top = 0;                 // the first item the list shows
  // Created the first time the list opens, then hidden and shown again until the box is destroyed.
  HWND list = 0;
};

// What a dropped list keeps in its window: the box it belongs to.
struct ListOwner {
  HWND combo = 0;
};

// A box's state, in its window; null for any other window.
ComboState* Find(HWND hwnd) { return WindowPrivate<ComboState>(hwnd); }

// The box a dropped list belongs to, 0 for none.
HWND ComboOfList(HWND list) {
  const ListOwner* owner = WindowPrivate<ListOwner>(list);
  return owner ? owner->combo : 0;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool OwnerDrawn(HWND hwnd) { return (StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
// A box that is not owner-drawn holds strings whatever its style says; CBS_HASSTRINGS matters only
// for owner-drawn ones.
bool HasStrings(HWND hwnd) { return !OwnerDrawn(hwnd) || (StyleOf(hwnd) & CBS_HASSTRINGS); }
int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }
// The 4 pixels are a frame line and a gap line, above and below. With items of 16 the field is 20
// high, and PaintField's item rectangle from 2 to 18 is exactly 16.
int FieldHeight(const ComboState& s) { return s.itemHeight + 4; }

// SendMessage returns only after the parent has handled the WM_COMMAND, so whatever its handler
// does to the box has already happened when this returns.
void Notify(HWND hwnd, WORD code) {
  SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
              MAKELPARAM(hwnd, code));
}

// Measures on the screen's device context, so it needs no window; a null font means the system
// font, as in DrawItem.
int FontHeight(HFONT font) {
  HDC dc = GetDC(0);
  SelectObject(dc, font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  ReleaseDC(0, dc);
  return tm.tmHeight;
}

// Draws one item into `rect` of `dc`: the owner's WM_DRAWITEM, or the text
// on the highlight colour when it is selected. An owner draws the whole
// item on a freshly erased background (ODA_DRAWENTIRE), or is told that
// only its selection state changed (ODA_SELECT) and redraws it over what it
// drew before. With no item to show, an owner draws only the focus
// rectangle, when there is focus (ODA_FOCUS, item -1).
void DrawItem(HWND combo, const ComboState& s, HDC dc, const RECT& rect, int index, bool selected,
              bool focus, UINT action = ODA_DRAWENTIRE) {
  // An index past the end is treated like -1, so a stale index draws an empty row instead of
  // reading beyond the items.
  if (index >= static_cast<int>(s.items.size())) index = -1;
  if (OwnerDrawn(combo)) {
    if (index < 0) action = ODA_FOCUS;
    if (action != ODA_SELECT) FillSolid(dc, rect, GetSysColor(COLOR_WINDOW));
    // The background is already filled here, so without focus an empty field needs nothing from
    // the owner.
    if (index < 0 && !focus) return;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(combo));
    item.itemID = static_cast<UINT>(index);
    item.itemAction = action;
    item.itemState = static_cast<UINT>((selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) |
                                       (IsWindowEnabled(combo) ? 0 : ODS_DISABLED));
    item.hwndItem = combo;
    item.hDC = dc;
    item.rcItem = rect;
    item.itemData = index >= 0 ? s.items[static_cast<size_t>(index)].data : 0;
    PointerParam param(&item);
    SendMessage(GetParent(combo), WM_DRAWITEM, static_cast<WPARAM>(item.CtlID), param.lParam());
    return;
  }
  FillSolid(dc, rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (index < 0) return;
  SelectObject(dc, s.font ? s.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  SetBkMode(dc, TRANSPARENT);
  // Disabled wins over selected for the text colour, while the background above still follows the
  // selection.
  SetTextColor(dc, !IsWindowEnabled(combo) ? GetSysColor(COLOR_GRAYTEXT)
                   : selected             ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                          : GetSysColor(COLOR_WINDOWTEXT));
  RECT text = rect;
  // Only the text is indented; the focus rectangle below goes round the full item.
  text.left = static_cast<int16_t>(text.left + 2);
  const std::string& label = s.items[static_cast<size_t>(index)].text;
  // DT_NOPREFIX shows an ampersand in an item as it is instead of underlining the letter after it.
  DrawText(dc, label.c_str(), static_cast<int>(label.size()), &text,
           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (focus) DrawFocusRect(dc, &rect);
}

// Serves both WM_PAINT and RedrawField and covers the whole client area. In a field 100 wide with
// a button width of 16, the dividing line is at 84, the button runs from 85 to 99 and the item
// from 2 to 83.
void PaintField(HWND hwnd, HDC dc) {
  ComboState* s = Find(hwnd);
  if (!s) return;
  RECT c;
  GetClientRect(hwnd, &c);
  ControlColors(hwnd, dc, CTLCOLOR_LISTBOX);
  FrameSolid(dc, c, kBlack);
  const int buttonLeft = c.right - ButtonWidth();
  FillSolid(dc, buttonLeft, 1, buttonLeft + 1, c.bottom - 1, kBlack);
  ArrowButton(dc, buttonLeft + 1, 1, c.right - 1, c.bottom - 1, Arrow::kDown);
  const RECT field{1, 1, static_cast<int16_t>(buttonLeft), static_cast<int16_t>(c.bottom - 1)};
  FillSolid(dc, field, GetSysColor(COLOR_WINDOW));
  RECT item{2, 2, static_cast<int16_t>(buttonLeft - 1), static_cast<int16_t>(c.bottom - 2)};
  // The highlight needs both focus and a selection, but focus is passed on its own, so an owner
  // can still draw a focus rectangle in an empty field.
  DrawItem(hwnd, *s, dc, item, s->selected, s->focused && s->selected >= 0, s->focused);
}

// Paints at once instead of invalidating, so the new state is on the screen before any
// notification that follows. A hidden box is skipped.
void RedrawField(HWND hwnd) {
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  PaintField(hwnd, dc);
  ReleaseDC(hwnd, dc);
}

// Rows the list shows, at least one even when it is empty. With `listMax` 80 and items of 16, five
// fit: 3 items give 3 rows, 10 items give 5, none gives 1. The inner max keeps the divisor above
// zero.
int VisibleCount(const ComboState& s) {
  const int fit = std::max(1, s.listMax / std::max(1, s.itemHeight));
  return std::max(1, std::min(static_cast<int>(s.items.size()), fit));
}

bool HasScrollBar(const ComboState& s) { return static_cast<int>(s.items.size()) > VisibleCount(s); }

// Width left for items beside the scroll bar. ListProc tests the mouse against the same value, so
// drawing and clicking agree.
int ItemsWidth(const ComboState& s, HWND list) {
  RECT c;
  GetClientRect(list, &c);
  return c.right - (HasScrollBar(s) ? ButtonWidth() : 0);
}

// The open list's row of item `index`; empty when the item is scrolled
// out of view.
RECT ListItemRect(const ComboState& s, HWND list, int index) {
  // With `top` 3 and items of 16, item 5 is row 2 and covers the pixels from 32 to 48.
  const int row = index - s.top;
  if (index < 0 || row < 0 || row >= VisibleCount(s)) return RECT{0, 0, 0, 0};
  return RECT{0, static_cast<int16_t>(row * s.itemHeight), static_cast<int16_t>(ItemsWidth(s, list)),
              static_cast<int16_t>((row + 1) * s.itemHeight)};
}

// The highlighted item of the open list is its selected item, and has the
// focus rectangle.
void DrawListItem(HWND combo, const ComboState& s, HDC dc, int index, UINT action) {
  const RECT r = ListItemRect(s, s.list, index);
  // The empty rectangle drops items out of view and index -1; the second test drops the one row
  // that an empty list still has.
  if (IsRectEmpty(&r) || index >= static_cast<int>(s.items.size())) return;
  DrawItem(combo, s, dc, r, index, index == s.hot, index == s.hot, action);
}

void PaintList(HWND list, HDC dc) {
  const HWND combo = ComboOfList(list);
  ComboState* s = Find(combo);
  if (!s) return;
  RECT c;
  GetClientRect(list, &c);
  const int visible = VisibleCount(*s);
  const int width = ItemsWidth(*s, list);
  FillSolid(dc, 0, 0, width, c.bottom, GetSysColor(COLOR_WINDOW));
  for (int i = 0; i < visible; ++i) DrawListItem(combo, *s, dc, s->top + i, ODA_DRAWENTIRE);
  if (HasScrollBar(*s)) {
    // Arrows at both ends; the thumb shows where the visible part lies.
    const int left = width, size = ButtonWidth();
    FillSolid(dc, left, 0, c.right, c.bottom, GetSysColor(COLOR_SCROLLBAR));
    FillSolid(dc, left, 0, left + 1, c.bottom, kBlack);
    ArrowButton(dc, left + 1, 0, c.right, size, Arrow::kUp);
    ArrowButton(dc, left + 1, c.bottom - size, c.right, c.bottom, Arrow::kDown);
    const int track = c.bottom - 3 * size;
    const int range = static_cast<int>(s->items.size()) - visible;
    const int thumb = size + (range > 0 ? track * s->top / range : 0);
    ArrowButton(dc, left + 1, thumb, c.right, thumb + size, Arrow::kDown);
    FillSolid(dc, left + 4, thumb + 4, c.right - 4, thumb + size - 4, GetSysColor(COLOR_BTNFACE));
  }
}

void RedrawList(const ComboState& s) {
  if (!s.list || !IsWindowVisible(s.list)) return;
  HDC dc = GetDC(s.list);
  PaintList(s.list, dc);
  ReleaseDC(s.list, dc);
}

// Scrolls no further than needed: with 5 rows visible and `top` 0, `hot` 7 makes `top` 3, so item
// 7 is the last row. With no highlight (-1) only the clamp applies, which keeps `top` within the
// items.
void KeepHotVisible(ComboState& s) {
  const int visible = VisibleCount(s);
  if (s.hot >= 0 && s.hot < s.top) s.top = s.hot;
  if (s.hot >= s.top + visible) s.top = s.hot - visible + 1;
  s.top = std::clamp(s.top, 0, std::max(0, static_cast<int>(s.items.size()) - visible));
}

// The highlight of the open list moves to `hot`. The item it leaves and
// the item it reaches are told of their new state (ODA_SELECT); when the
// list has to scroll to show `hot`, the whole list is drawn again.
void MoveHot(HWND combo, ComboState& s, int hot) {
  // Mouse moves within one item arrive here again and again; they must not redraw it or send the
  // owner more WM_DRAWITEM messages.
  if (hot == s.hot) return;
  const int left = s.hot;
  const int top = s.top;
  // Set before drawing, because DrawListItem compares each index with `hot` to decide which item
  // is selected.
  s.hot = hot;
  KeepHotVisible(s);
  if (!s.list || !IsWindowVisible(s.list)) return;
  if (s.top != top) {
    RedrawList(s);
    return;
  }
  HDC dc = GetDC(s.list);
  // Draws nothing when there was no highlight before, since index -1 has an empty rectangle.
  DrawListItem(combo, s, dc, left, ODA_SELECT);
  DrawListItem(combo, s, dc, hot, ODA_SELECT);
  ReleaseDC(s.list, dc);
}

// A choice made by the user while the list is closed. The selection is stored and drawn before
// CBN_SELCHANGE, so a parent that asks for it in its handler gets the new one; choosing the same
// item again sends nothing.
void Choose(HWND hwnd, int index) {
  ComboState* s = Find(hwnd);
  if (!s || index == s->selected) return;
  s->selected = index;
  RedrawField(hwnd);
  Notify(hwnd, CBN_SELCHANGE);
}

void CloseList(HWND hwnd, bool choose) {
  ComboState* s = Find(hwnd);
  if (!s || !s->dropped) return;
  // Cleared first, so a nested call caused by the steps below returns at once and CBN_CLOSEUP is
  // not sent twice.
  s->dropped = false;
  s->openedByPress = false;
  const int hot = s->hot;
  if (GetCapture() == s->list) ReleaseCapture();
  ShowWindow(s->list, SW_HIDE);
  // The range is tested because the items can change while the list is open. Choosing the item
  // already selected closes the list without CBN_SELCHANGE.
  const bool chosen =
      choose && hot >= 0 && hot < static_cast<int>(s->items.size()) && hot != s->selected;
  if (chosen) s->selected = hot;
  RedrawField(hwnd);
  if (chosen) Notify(hwnd, CBN_SELCHANGE);
  // The handler of CBN_SELCHANGE may have destroyed the box, and `s` with it.
  if (Find(hwnd)) Notify(hwnd, CBN_CLOSEUP);
}

void OpenList(HWND hwnd, bool byPress) {
  ComboState* s = Find(hwnd);
  if (!s || s->dropped) return;
  Notify(hwnd, CBN_DROPDOWN);
  s = Find(hwnd);
  if (!s) return;
  // The list is a window of its own below the box: placed on the screen,
  // sized in the pixels of the box, which a scaled dialog multiplies.
  RECT r;
  GetWindowRect(hwnd, &r);
  const int scale = WindowScaleOf(hwnd);
  const int width = (r.right - r.left) / scale;
  const int height = VisibleCount(*s) * s->itemHeight + 2;  // with its border
  int top = r.bottom;
  // Below the box while it fits on the box's monitor, else above it.
  if (top + scale * height > MonitorAreaOfWindow(hwnd).bottom) top = r.top - scale * height;
  if (!s->list) {
    s->list = CreateWindowEx(0, kComboListClass, "", WS_POPUP | WS_BORDER, r.left, top, width, height,
                             DialogOwnerOf(hwnd), 0, 0, nullptr);
    if (!s->list) return;
    MakeWindowPrivate<ListOwner>(s->list, ListOwner{hwnd});
  }
  s->hot = s->selected;
  s->top = 0;
  KeepHotVisible(*s);
  s->dropped = true;
  s->openedByPress = byPress;
  SetWindowPos(s->list, HWND_TOP, r.left, top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(s->list);
  SetCapture(s->list);
}

int InsertItem(HWND hwnd, ComboState& s, int at, LPARAM lParam) {
  Item item;
  if (HasStrings(hwnd)) {
    const char* text = LParamAs<const char>(lParam);
    item.text = text ? text : "";
  } else {
    item.data = static_cast<DWORD>(lParam);
  }
  // Only a negative position asks for sorting. The search ignores case and passes equal texts, so
  // "pear" added to "apple" and "Pear" goes to position 2, after its equal.
  if (at < 0 && (StyleOf(hwnd) & CBS_SORT) && HasStrings(hwnd)) {
    at = 0;
    while (at < static_cast<int>(s.items.size()) &&
           strcasecmp(s.items[static_cast<size_t>(at)].text.c_str(), item.text.c_str()) <= 0)
      ++at;
  }
  if (at < 0 || at > static_cast<int>(s.items.size())) at = static_cast<int>(s.items.size());
  s.items.insert(s.items.begin() + at, std::move(item));
  // Keeps the same item selected: with item 2 selected, an insertion at 1 makes it 3. No selection
  // (-1) stays as it is, since `at` is not negative here.
  if (s.selected >= at) ++s.selected;
  return at;
}

// Searches from the item after `start` and wraps round, testing `start` last: with 5 items and
// `start` 3 the order is 4, 0, 1, 2, 3. A negative `start` begins at 0. Without strings the values
// are compared and `exact` has no effect.
int FindItem(HWND hwnd, const ComboState& s, WPARAM start, LPARAM lParam, bool exact) {
  const int count = static_cast<int>(s.items.size());
  if (count == 0) return static_cast<int>(CB_ERR);
  const int first = static_cast<int16_t>(start) < 0 ? 0 : (static_cast<int16_t>(start) + 1) % count;
  const char* text = HasStrings(hwnd) ? LParamAs<const char>(lParam) : nullptr;
  for (int n = 0; n < count; ++n) {
    const int i = (first + n) % count;
    const Item& item = s.items[static_cast<size_t>(i)];
    if (!HasStrings(hwnd)) {
      if (item.data == static_cast<DWORD>(lParam)) return i;
    } else if (text) {
      const size_t len = std::strlen(text);
      if (exact ? strcasecmp(item.text.c_str(), text) == 0
                : strncasecmp(item.text.c_str(), text, len) == 0)
        return i;
    }
  }
  return static_cast<int>(CB_ERR);
}

LRESULT KeyDown(HWND hwnd, ComboState& s, WPARAM key, bool alt) {
  const int count = static_cast<int>(s.items.size());
  if (s.dropped) {
    // An open empty list has nothing to highlight, so only the keys that close it do anything.
    if (count == 0) {
      if (key == VK_RETURN || key == VK_F4 || key == VK_ESCAPE) CloseList(hwnd, false);
      return 0;
    }
    switch (key) {
      // With no highlight yet (-1), the limits make both Up and Down go to item 0.
      case VK_UP: MoveHot(hwnd, s, std::max(0, s.hot - 1)); return 0;
      case VK_DOWN: MoveHot(hwnd, s, std::min(count - 1, s.hot + 1)); return 0;
      case VK_HOME: MoveHot(hwnd, s, 0); return 0;
      case VK_END: MoveHot(hwnd, s, count - 1); return 0;
      case VK_RETURN:
      case VK_F4: CloseList(hwnd, true); return 0;
      case VK_ESCAPE: CloseList(hwnd, false); return 0;
      // Other keys are swallowed while the list is open.
      default: return 0;
    }
  }
  if (key == VK_F4 || (alt && key == VK_DOWN)) {
    OpenList(hwnd, false);
    return 0;
  }
  if (count == 0) return 0;
  // While the list is closed, the keys go through Choose, so each real change is reported to the
  // parent. At either end the index stays the same and nothing is sent.
  int next = s.selected;
  switch (key) {
    case VK_UP:
    case VK_LEFT: next = std::max(0, s.selected - 1); break;
    case VK_DOWN:
    case VK_RIGHT: next = std::min(count - 1, s.selected + 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    default: return 0;
  }
  Choose(hwnd, next);
  return 0;
}

}  // namespace

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState* s = Find(hwnd);
  switch (message) {
    case WM_CREATE: {
      ComboState& made = *MakeWindowPrivate<ComboState>(hwnd);
      made = ComboState{};
      made.itemHeight = FontHeight(0);
      if (OwnerDrawn(hwnd)) {
        // The field first (item -1), then the items of the list.
        for (UINT item : {static_cast<UINT>(0xFFFF), static_cast<UINT>(0)}) {
          MEASUREITEMSTRUCT measure{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), item, 0,
                                    static_cast<UINT>(made.itemHeight), 0};
          PointerParam param(&measure);
          SendMessage(GetParent(hwnd), WM_MEASUREITEM, static_cast<WPARAM>(measure.CtlID),
                      param.lParam());
          if (ComboState* now = Find(hwnd); now && measure.itemHeight > 0)
            now->itemHeight = measure.itemHeight;
        }
      }
      s = Find(hwnd);
      if (!s) return -1;
      // The template's height is the field and the list together; the
      // window keeps the field's.
      RECT r;
      GetClientRect(hwnd, &r);
      s->listMax = std::max(s->itemHeight, r.bottom - FieldHeight(*s));
      SetWindowPos(hwnd, 0, 0, 0, r.right, FieldHeight(*s), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_NCDESTROY:
      if (s && s->list) {
        ClearWindowPrivate<ListOwner>(s->list);
        DestroyWindow(s->list);
      }
      ClearWindowPrivate<ComboState>(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      break;
  }
  if (!s) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintField(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      s->font = wParam;
      if (!OwnerDrawn(hwnd)) {
        const int listMax = s->listMax + FieldHeight(*s);
        s->itemHeight = FontHeight(s->font);
        s->listMax = std::max(s->itemHeight, listMax - FieldHeight(*s));
        RECT r;
        GetClientRect(hwnd, &r);
        SetWindowPos(hwnd, 0, 0, 0, r.right, FieldHeight(*s), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      if (LOWORD(static_cast<DWORD>(lParam))) RedrawField(hwnd);
      return 0;
    case WM_GETFONT:
      return s->font;
    case WM_GETDLGCODE:
      // While the list is open, Enter and Escape are the list's.
      return s->dropped ? DLGC_WANTALLKEYS | DLGC_WANTARROWS : DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      s->focused = true;
      RedrawField(hwnd);
      Notify(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      CloseList(hwnd, false);
      if ((s = Find(hwnd)) != nullptr) {
        s->focused = false;
        RedrawField(hwnd);
        Notify(hwnd, CBN_KILLFOCUS);
      }
      return 0;
    case WM_ENABLE:
      RedrawField(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if ((s = Find(hwnd)) == nullptr) return 0;
      if (s->dropped) CloseList(hwnd, false);
      else OpenList(hwnd, true);
      return 0;
    case WM_KEYDOWN:
      return KeyDown(hwnd, *s, wParam, false);
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) return KeyDown(hwnd, *s, VK_DOWN, true);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
      if (HasStrings(hwnd) && wParam >= 0x20) {
        // A letter chooses the next item that starts with it.
        const char prefix[2] = {static_cast<char>(wParam), 0};
        PointerParam param(prefix);
        const int found = FindItem(hwnd, *s, static_cast<WPARAM>(s->dropped ? s->hot : s->selected),
                                   param.lParam(), false);
        if (found >= 0) {
          if (s->dropped) {
            MoveHot(hwnd, *s, found);
          } else {
            Choose(hwnd, found);
          }
        }
      }
      return 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      const int at = InsertItem(hwnd, *s, message == CB_ADDSTRING ? -1 : static_cast<int16_t>(wParam),
                                lParam);
      RedrawField(hwnd);
      return at;
    }
    case CB_DELETESTRING: {
      const int index = static_cast<int16_t>(wParam);
      if (index < 0 || index >= static_cast<int>(s->items.size())) return CB_ERR;
      s->items.erase(s->items.begin() + index);
      if (s->selected == index) s->selected = -1;
      else if (s->selected > index) --s->selected;
      RedrawField(hwnd);
      return static_cast<LRESULT>(s->items.size());
    }
    case CB_RESETCONTENT:
      s->items.clear();
      s->selected = -1;
      RedrawField(hwnd);
      return CB_OKAY;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(s->items.size());
    case CB_GETCURSEL:
      return s->selected >= 0 ? s->selected : CB_ERR;
    case CB_SETCURSEL: {
      const int index = static_cast<int16_t>(wParam);
      const bool valid = index >= 0 && index < static_cast<int>(s->items.size());
      s->selected = valid ? index : -1;
      RedrawField(hwnd);
      return valid ? index : CB_ERR;
    }
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN: {
      const int index = static_cast<int16_t>(wParam);
      if (index < 0 || index >= static_cast<int>(s->items.size())) return CB_ERR;
      const Item& item = s->items[static_cast<size_t>(index)];
      if (!HasStrings(hwnd)) {
        if (message == CB_GETLBTEXT) {
          if (void* out = PointerFromLParam(lParam)) std::memcpy(out, &item.data, sizeof item.data);
        }
        return static_cast<LRESULT>(sizeof item.data);
      }
      if (message == CB_GETLBTEXT) {
        if (char* out = LParamAs<char>(lParam)) std::memcpy(out, item.text.c_str(), item.text.size() + 1);
      }
      return static_cast<LRESULT>(item.text.size());
    }
    case CB_GETITEMDATA:
    case CB_SETITEMDATA: {
      const int index = static_cast<int16_t>(wParam);
      if (index < 0 || index >= static_cast<int>(s->items.size())) return CB_ERR;
      Item& item = s->items[static_cast<size_t>(index)];
      if (message == CB_GETITEMDATA) return static_cast<LRESULT>(item.data);
      item.data = static_cast<DWORD>(lParam);
      return CB_OKAY;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return FindItem(hwnd, *s, wParam, lParam, message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      const int found = FindItem(hwnd, *s, wParam, lParam, false);
      if (found >= 0) {
        s->selected = found;
        RedrawField(hwnd);
      }
      return found;
    }
    case CB_SHOWDROPDOWN:
      if (wParam) OpenList(hwnd, false);
      else CloseList(hwnd, false);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s->dropped ? TRUE : FALSE;
    case CB_GETITEMHEIGHT:
      return s->itemHeight;
    case CB_SETITEMHEIGHT:
      if (static_cast<int16_t>(lParam) <= 0) return CB_ERR;
      s->itemHeight = static_cast<int16_t>(lParam);
      return CB_OKAY;
    case CB_GETDROPPEDCONTROLRECT: {
      if (RECT* r = LParamAs<RECT>(lParam)) {
        GetWindowRect(hwnd, r);
        r->bottom = static_cast<int16_t>(
            r->bottom + WindowScaleOf(hwnd) * (VisibleCount(*s) * s->itemHeight + 2));
      }
      return CB_OKAY;
    }
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
    case CB_LIMITTEXT:
      return CB_ERR;  // a drop-down list has no edit field
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// The dropped list: it holds the capture while it is open, so every mouse
// message comes here, in its client coordinates.
LRESULT ComboListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND combo = ComboOfList(list);
  ComboState* s = combo ? Find(combo) : nullptr;
  if (!s) return DefWindowProc(list, message, wParam, lParam);
  const int x = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
  const int y = static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
  RECT c;
  GetClientRect(list, &c);
  const int itemsWidth = ItemsWidth(*s, list);
  const bool inItems = x >= 0 && x < itemsWidth && y >= 0 && y < c.bottom;
  const int count = static_cast<int>(s->items.size());
  auto itemAt = [&] { return std::min(count - 1, s->top + y / std::max(1, s->itemHeight)); };
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(list, &ps);
      PaintList(list, dc);
      EndPaint(list, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
      if (inItems && count > 0) MoveHot(combo, *s, itemAt());
      return 0;
    case WM_LBUTTONDOWN: {
      const bool inList = x >= 0 && x < c.right && y >= 0 && y < c.bottom;
      if (!inList) {
        CloseList(combo, false);
        return 0;
      }
      if (!inItems) {
        // The scroll bar: the arrows move one item, the track a page.
        const int visible = VisibleCount(*s);
        const int size = ButtonWidth();
        int step = y < size ? -1 : y >= c.bottom - size ? 1 : (y < c.bottom / 2 ? -visible : visible);
        s->top = std::clamp(s->top + step, 0, std::max(0, count - visible));
        RedrawList(*s);
        return 0;
      }
      if (count > 0) MoveHot(combo, *s, itemAt());
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // Three items a notch, as the scroll bar's arrow three times; the
      // highlight stays with its item.
      const int notches = static_cast<int16_t>(wParam) / WHEEL_DELTA;
      const int visible = VisibleCount(*s);
      const int top = std::clamp(s->top - 3 * notches, 0, std::max(0, count - visible));
      if (top != s->top) {
        s->top = top;
        RedrawList(*s);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      if (inItems && count > 0) {
        s->hot = itemAt();
        CloseList(combo, true);
        return 0;
      }
      // The release of the press that opened the list leaves it open.
      s->openedByPress = false;
      return 0;
    default:
      return DefWindowProc(list, message, wParam, lParam);
  }
}

}  // namespace qor::user
