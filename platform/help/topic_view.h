// SPDX-License-Identifier: MIT
// The part of the help window that shows a topic: white, the title in bold,
// the text in black and the jumps underlined in green, with a vertical
// scroll bar at its right when the topic is longer than the view.
//
// Keys: Tab and Shift+Tab go from jump to jump (the one that has it wears a
// dotted frame), Return follows it, the arrow keys scroll a line, Page Up
// and Page Down a page, Home and End to the ends. A click on a jump follows
// it. What following a jump means is the owner's business (OnFollow).
#pragma once

#include <functional>

#include "platform/help/help_file.h"
#include "platform/help/topic_layout.h"
#include "platform/windows.h"

namespace qor::help {

// The green of the jumps.
inline constexpr COLORREF kJumpColor = RGB(0, 128, 0);

class TopicView {
 public:
  TopicView();
  ~TopicView();
  TopicView(const TopicView&) = delete;
  TopicView& operator=(const TopicView&) = delete;

  // Creates the view as a child of `parent` at `rect` of its client area.
  bool Create(HWND parent, const RECT& rect, const HelpFile* file);
  HWND Handle() const { return hwnd_; }

  // Shows topic `index` scrolled down by `scroll` pixels, no jump focused.
  void Show(int index, int scroll);
  int Topic() const { return topic_; }
  int Scroll() const { return scroll_; }
  int FocusedHotspot() const { return focused_; }
  const TopicLayout& Layout() const { return layout_; }
  // The scroll bar, 0 while the topic fits.
  HWND ScrollBar() const { return bar_; }
  bool ScrollBarShown() const;

  std::function<void(int topic)> onFollow;
  // A key that belongs to the window around the view (Backspace, the
  // buttons' letters): the owner may take it; false gives it back.
  std::function<bool(WPARAM key, bool character)> onKey;

  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  int TextWidth() const;
  int ViewHeight() const;
  int MaxScroll() const;
  // The scroll bar's position for a scroll in pixels, and back. Its range
  // has 16 bits: a topic taller than that scrolls in steps of several
  // pixels, so all of it can be reached.
  int BarPosition(int scroll) const;
  int ScrollOfBar(int position) const;
  void ScrollTo(int scroll);
  void FocusHotspot(int index);
  void FocusNext(bool backward);
  void Paint(HDC dc);
  void OnVScroll(WPARAM code, int pos);
  bool OnKey(WPARAM key);
  void LayOut();

  HWND hwnd_ = 0;
  HWND bar_ = 0;
  const HelpFile* file_ = nullptr;
  HFONT body_ = 0, jump_ = 0, title_ = 0;
  LayoutFonts fonts_;
  TopicLayout layout_;
  int topic_ = -1;
  int scroll_ = 0;     // pixels of the topic above the view
  int scrollUnit_ = 1;  // pixels a step of the scroll bar stands for
  int focused_ = -1;
  int pressed_ = -1;  // the jump a press began on
};

}  // namespace qor::help
