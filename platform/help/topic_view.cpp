// SPDX-License-Identifier: MIT
#include "platform/help/topic_view.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace qor::help {
namespace {

// Shows one topic of a help file in a child window, with a scroll bar of its own when the text is
// too long. After Create, Show picks the topic, lays it out and resets the jump state; until then
// Proc leaves messages to the default handling. Keys, wheel and scroll bar go through OnVScroll to
// ScrollTo, which clamps and repaints. The layout is kept in topic coordinates: painting subtracts
// scroll_ from y and hit testing adds it. Followed jumps and keys the view has no use for go to
// the owner through onFollow and onKey.
constexpr const char* kViewClass = "QorHelpTopic";
constexpr int kScrollBarId = 1;

// A negative height asks for the character height without the leading inside the cell: at 96 dots
// per inch 10 points are 10 * 96 / 72, about 13, and 12 points are 16.
HFONT MakeFont(int height, int weight, bool underline) {
  return CreateFont(height, 0, 0, 0, weight, FALSE, underline ? TRUE : FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
}

// The advances of a font's 256 characters, measured once, and its height.
struct Measured {
  // Shared, so the advance functions made from it keep the table alive after the Measured is gone,
  // and copying them does not copy the table.
  std::shared_ptr<std::array<int, 256>> advances = std::make_shared<std::array<int, 256>>();
  int height = 0;
};

Measured Measure(HFONT font) {
  Measured m;
  HDC dc = GetDC(0);
  SelectObject(dc, font);
  // Every byte value gets an entry, so a lookup by uint8_t needs no bounds check.
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    SIZE size{};
    GetTextExtentPoint(dc, &ch, 1, &size);
    (*m.advances)[static_cast<size_t>(c)] = size.cx;
  }
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  m.height = tm.tmHeight;
  ReleaseDC(0, dc);
  return m;
}

user::AdvanceFunction AdvanceOf(const Measured& m) {
  return [advances = m.advances](uint8_t c) { return (*advances)[c]; };
}

}  // namespace

TopicView::TopicView() = default;

TopicView::~TopicView() {
  // The window may be gone with its parent already, its handle even
  // taken by another window: only the view's own is destroyed.
  if (hwnd_ && IsWindow(hwnd_) && qor::user::GetWindowObject(hwnd_) == this) {
    // Detached first, so the messages of the destruction no longer reach this object.
    qor::user::SetWindowObject(hwnd_, nullptr);
    DestroyWindow(hwnd_);
  }
  for (HFONT f : {body_, jump_, title_}) {
    if (f) DeleteObject(f);
  }
}

// Keeps only the pointer to the file and reads it again at each layout, so the file must outlive
// the view and stay where it is.
bool TopicView::Create(HWND parent, const RECT& rect, const HelpFile* file) {
  file_ = file;
  WNDCLASS existing;
  if (!GetClassInfo(0, kViewClass, &existing)) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &TopicView::Proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kViewClass;
    if (!RegisterClass(&wc)) return false;
  }
  // Help text in the era's help face: 10 points, titles 12 points bold.
  body_ = MakeFont(-13, FW_NORMAL, false);
  // Differs from the body font only by the underline, which is why jumps are laid out with the
  // body font's advances.
  jump_ = MakeFont(-13, FW_NORMAL, true);
  title_ = MakeFont(-16, FW_BOLD, false);
  const Measured body = Measure(body_), title = Measure(title_);
  fonts_ = LayoutFonts{AdvanceOf(body), body.height, AdvanceOf(title), title.height};

  hwnd_ = CreateWindow(kViewClass, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                       rect.right - rect.left, rect.bottom - rect.top, parent, 0, 0, nullptr);
  if (!hwnd_) return false;
  qor::user::SetWindowObject(hwnd_, this);
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  // Created hidden and placed in the view's own coordinates; LayOut shows it when a topic needs
  // it.
  bar_ = CreateWindow("scrollbar", "", WS_CHILD | SBS_VERT, rect.right - rect.left - barWidth, 0,
                      barWidth, rect.bottom - rect.top, hwnd_, kScrollBarId, 0, nullptr);
  return bar_ != 0;
}

// IsWindowVisible is also false while a parent is hidden. LayOut runs before the help window is
// first shown, so it decides by the heights and does not ask here.
bool TopicView::ScrollBarShown() const { return bar_ && IsWindowVisible(bar_); }

int TopicView::ViewHeight() const {
  RECT c;
  GetClientRect(hwnd_, &c);
  return c.bottom;
}

int TopicView::TextWidth() const {
  RECT c;
  GetClientRect(hwnd_, &c);
  return c.right - (ScrollBarShown() ? GetSystemMetrics(SM_CXVSCROLL) : 0);
}

// A text of 500 in a view of 300 scrolls to 200 at most; one that fits gives 0.
int TopicView::MaxScroll() const { return std::max(layout_.height - ViewHeight(), 0); }

// Pixels to bar units. The end is rounded up so that the bar's last position stands for the very
// bottom: with a maximum of 40001 and a unit of 2, scroll 40000 is position 20000 and 40001 is
// 20001.
int TopicView::BarPosition(int scroll) const {
  return scroll >= MaxScroll() ? (MaxScroll() + scrollUnit_ - 1) / scrollUnit_ : scroll / scrollUnit_;
}

// The way back from BarPosition: position 20001 with a unit of 2 would be 40002, and the minimum
// brings it to the real end, 40001.
int TopicView::ScrollOfBar(int position) const {
  return std::min(position * scrollUnit_, MaxScroll());
}

// Tries the full width first and lays out again beside the scroll bar only when the text is higher
// than the view. The narrower column never takes fewer lines, so `longer` still holds after the
// second pass.
void TopicView::LayOut() {
  RECT c;
  GetClientRect(hwnd_, &c);
  const HelpTopic& topic = file_->topics[static_cast<size_t>(topic_)];
  layout_ = LayOutTopic(topic, c.right, fonts_);
  const bool longer = layout_.height > c.bottom;
  // The scroll bar takes its width from the text.
  if (longer) layout_ = LayOutTopic(topic, c.right - GetSystemMetrics(SM_CXVSCROLL), fonts_);
  // Bar positions stop at 32767, so the unit is the maximum divided by that, rounded up: 32767
  // gives 1 and 32768 gives 2. A text that fits would give 0, and the max keeps BarPosition from
  // dividing by it.
  scrollUnit_ = std::max(1, (MaxScroll() + 32766) / 32767);
  SetScrollRange(bar_, SB_CTL, 0, longer ? BarPosition(MaxScroll()) : 0, FALSE);
  ShowWindow(bar_, longer ? SW_SHOWNA : SW_HIDE);
}

// An index outside the file, or a call before Create, leaves the view as it is.
void TopicView::Show(int index, int scroll) {
  if (!file_ || index < 0 || index >= static_cast<int>(file_->topics.size())) return;
  topic_ = index;
  // Both are indices into the old layout's hotspots and mean nothing in the next one.
  focused_ = -1;
  pressed_ = -1;
  LayOut();
  // Clamped only after LayOut, because the limit comes from the new layout.
  scroll_ = std::clamp(scroll, 0, MaxScroll());
  SetScrollPos(bar_, SB_CTL, BarPosition(scroll_), TRUE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TopicView::ScrollTo(int scroll) {
  scroll = std::clamp(scroll, 0, MaxScroll());
  // At either end further scrolling changes nothing, and the repaint is saved.
  if (scroll == scroll_) return;
  scroll_ = scroll;
  SetScrollPos(bar_, SB_CTL, BarPosition(scroll_), TRUE);
  const RECT text{0, 0, static_cast<int16_t>(TextWidth()), static_cast<int16_t>(ViewHeight())};
  InvalidateRect(hwnd_, &text, FALSE);
}

void TopicView::FocusHotspot(int index) {
  focused_ = index;
  if (index >= 0) {
    // The whole jump in sight, its first line first.
    const auto& rects = layout_.hotspots[static_cast<size_t>(index)].rects;
    // front() and back() need at least one rectangle. Each jump has one, since the parser refuses
    // a jump whose text is blank.
    const int top = rects.front().top, bottom = rects.back().bottom;
    const int height = ViewHeight();
    int scroll = scroll_;
    // In a view of 300 at scroll 0, a jump from 310 to 326 gives 326 - 300 + 8 = 34. The test of
    // the top comes second, so a jump taller than the view shows its beginning; ScrollTo clamps
    // the result.
    if (bottom > scroll + height) scroll = bottom - height + kTopicMargin;
    if (top < scroll) scroll = top - kTopicMargin;
    ScrollTo(scroll);
  }
  // Needed even when nothing scrolled, as the focus frame has moved.
  const RECT text{0, 0, static_cast<int16_t>(TextWidth()), static_cast<int16_t>(ViewHeight())};
  InvalidateRect(hwnd_, &text, FALSE);
}

void TopicView::FocusNext(bool backward) {
  const int n = static_cast<int>(layout_.hotspots.size());
  if (n == 0) return;
  if (focused_ >= 0) {
    // Wraps at both ends without going negative: of 3 jumps, back from 0 is (0 + 2) % 3 = 2.
    FocusHotspot((focused_ + (backward ? n - 1 : 1)) % n);
    return;
  }
  // The first jump from the top of the view down, or the last from its
  // bottom up; the first or last of all when none is in sight.
  const int top = scroll_, bottom = scroll_ + ViewHeight();
  int pick = backward ? n - 1 : 0;
  for (int i = 0; i < n; ++i) {
    const int j = backward ? n - 1 - i : i;
    const auto& rects = layout_.hotspots[static_cast<size_t>(j)].rects;
    // Only a jump that is wholly in sight counts, across all its lines.
    if (rects.front().top >= top && rects.back().bottom <= bottom) {
      pick = j;
      break;
    }
  }
  FocusHotspot(pick);
}

void TopicView::Paint(HDC dc) {
  const int width = TextWidth(), height = ViewHeight();
  const RECT all{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
  // Fills the whole text area, as WM_ERASEBKGND erases nothing. DrawFocusRect inverts pixels, so
  // the old frame must be wiped before the new one is drawn.
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  // Text wider than the column, such as one long word, is cut off before the scroll bar.
  IntersectClipRect(dc, 0, 0, width, height);
  SetBkMode(dc, TRANSPARENT);
  for (const LayoutPiece& piece : layout_.pieces) {
    const int y = piece.y - scroll_;
    const int lineHeight = piece.title ? fonts_.titleHeight : fonts_.bodyHeight;
    if (y + lineHeight <= 0 || y >= height) continue;
    SelectObject(dc, piece.title ? title_ : piece.hotspot >= 0 ? jump_ : body_);
    SetTextColor(dc, piece.hotspot >= 0 ? kJumpColor : GetSysColor(COLOR_WINDOWTEXT));
    TextOut(dc, piece.x, y, piece.text.c_str(), static_cast<int>(piece.text.size()));
  }
  if (focused_ >= 0) {
    for (const LayoutRect& r : layout_.hotspots[static_cast<size_t>(focused_)].rects) {
      const RECT frame{static_cast<int16_t>(r.left - 1), static_cast<int16_t>(r.top - scroll_),
                       static_cast<int16_t>(r.right + 1), static_cast<int16_t>(r.bottom - scroll_)};
      DrawFocusRect(dc, &frame);
    }
  }
}

void TopicView::OnVScroll(WPARAM code, int pos) {
  const int line = fonts_.bodyHeight;
  // A page leaves one line of the old view in sight: 300 high with lines of 16 moves by 284. A
  // very low view still moves by a line.
  const int page = std::max(line, ViewHeight() - line);
  switch (code) {
    case SB_LINEUP: ScrollTo(scroll_ - line); break;
    case SB_LINEDOWN: ScrollTo(scroll_ + line); break;
    case SB_PAGEUP: ScrollTo(scroll_ - page); break;
    case SB_PAGEDOWN: ScrollTo(scroll_ + page); break;
    case SB_THUMBTRACK:
    // `pos` counts bar units, not pixels.
    case SB_THUMBPOSITION: ScrollTo(ScrollOfBar(pos)); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(MaxScroll()); break;
    default: break;
  }
}

bool TopicView::OnKey(WPARAM key) {
  switch (key) {
    case VK_TAB: FocusNext(GetKeyState(VK_SHIFT) < 0); return true;
    // Taken even with no jump focused, so it never reaches the owner.
    case VK_RETURN:
      if (focused_ >= 0 && onFollow) {
        onFollow(layout_.hotspots[static_cast<size_t>(focused_)].target);
      }
      return true;
    case VK_UP: OnVScroll(SB_LINEUP, 0); return true;
    case VK_DOWN: OnVScroll(SB_LINEDOWN, 0); return true;
    case VK_PRIOR: OnVScroll(SB_PAGEUP, 0); return true;
    case VK_NEXT: OnVScroll(SB_PAGEDOWN, 0); return true;
    case VK_HOME: OnVScroll(SB_TOP, 0); return true;
    case VK_END: OnVScroll(SB_BOTTOM, 0); return true;
    default: return onKey && onKey(key, false);
  }
}

LRESULT TopicView::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = static_cast<TopicView*>(qor::user::GetWindowObject(hwnd));
  if (!view || view->topic_ < 0) return DefWindowProc(hwnd, message, wParam, lParam);
  // Signed, since mouse coordinates can lie left of or above the window.
  const int x = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
  const int y = static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      view->Paint(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    // Asks dialog-style message handling to leave Tab, Return and the characters to the view.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_KEYDOWN: return view->OnKey(wParam) ? 0 : DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
      if (view->onKey) view->onKey(wParam, true);
      return 0;
    case WM_SYSCHAR:
      // Alt with a letter the owner has no use for goes on to the default handling, which serves
      // the system menu.
      if (view->onKey && view->onKey(wParam, true)) return 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    // The low word of lParam is the thumb's position here, so `x` carries it.
    case WM_VSCROLL: view->OnVScroll(wParam, x); return 0;
    case WM_MOUSEWHEEL: {
      // Three lines a notch, as three presses of the arrow keys.
      const int notches = static_cast<int16_t>(wParam) / WHEEL_DELTA;
      // A wParam of -240 is two notches down, six lines.
      for (int i = 0; i < 3 * std::abs(notches); ++i) {
        view->OnVScroll(notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      view->pressed_ = view->layout_.HotspotAt(x, y + view->scroll_);
      if (view->pressed_ >= 0) view->FocusHotspot(view->pressed_);
      return 0;
    case WM_LBUTTONUP: {
      const int at = view->layout_.HotspotAt(x, y + view->scroll_);
      const int pressed = view->pressed_;
      // Cleared before onFollow, which may show another topic and replace the layout. The jump is
      // followed only when the button went down and up on the same one, so dragging off it
      // cancels.
      view->pressed_ = -1;
      if (at >= 0 && at == pressed && view->onFollow) {
        view->onFollow(view->layout_.hotspots[static_cast<size_t>(at)].target);
      }
      return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace qor::help
