// SPDX-License-Identifier: MIT
// The scroll bar control: its range and position, what a press on each of
// its parts, a drag of its thumb and the keys report to its parent, and
// where it draws the thumb.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/windows.h"
#include "tests/support/in_process_program.h"

namespace qor::testing {
namespace {

// What reached the parent: the code and the position of each WM_VSCROLL.
using Reports = std::vector<std::pair<int, int>>;
Reports g_reports;

// A 17 x 120 vertical bar in a plain parent that records its reports, with
// the range 0 to 100: its arrows are 17 pixels long, and its thumb, 17 too,
// starts 16 pixels down at position 0 and 87 at position 100.
HWND MakeBar() {
  g_reports.clear();
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_VSCROLL) {
      g_reports.emplace_back(static_cast<int>(wParam), LOWORD(static_cast<DWORD>(lParam)));
      return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "ScrollParent";
  RegisterClass(&wc);
  HWND parent = CreateWindow("ScrollParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, 0, 0, 0,
                             nullptr);
  HWND bar = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 17, 120, parent,
                          static_cast<HMENU>(7), 0, nullptr);
  SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
  UpdateWindow(parent);
  UpdateWindow(bar);
  return bar;
}

void Press(HWND bar, int y) {
  SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, y));
  SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, y));
}

TEST(ScrollBar, PositionStaysInsideTheRange) {
  std::vector<int> seen;
  RunOnScreen(640, 480, [&] {
    HWND bar = MakeBar();
    seen.push_back(SetScrollPos(bar, SB_CTL, 150, TRUE));  // the old position
    seen.push_back(GetScrollPos(bar, SB_CTL));
    seen.push_back(SetScrollPos(bar, SB_CTL, -5, TRUE));
    seen.push_back(GetScrollPos(bar, SB_CTL));
    // A range given backwards is empty, at its low end.
    SetScrollRange(bar, SB_CTL, 10, 5, FALSE);
    int low = -1, high = -1;
    GetScrollRange(bar, SB_CTL, &low, &high);
    seen.insert(seen.end(), {low, high, GetScrollPos(bar, SB_CTL)});
    // Only a scroll bar control has a position of its own.
    seen.push_back(GetScrollPos(GetParent(bar), SB_CTL));
    seen.push_back(GetScrollPos(bar, SB_HORZ));
    return 0;
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 100, 100, 0, 10, 10, 10, 0, 0}));
}

TEST(ScrollBar, EachPartReportsItsCodeAndEveryPressEndsTheScroll) {
  struct Case {
    int position;
    int y;
    Reports reports;
  };
  const Case cases[] = {
      {0, 5, {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}},
      {0, 110, {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}},
      {0, 60, {{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}},
      {100, 50, {{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}},
      // The thumb pressed and let go where it was: its position, unchanged.
      {40, 50, {{SB_THUMBPOSITION, 40}, {SB_ENDSCROLL, 0}}},
      // Past the bar's end: nothing.
      {0, 125, {}},
  };
  for (const Case& c : cases) {
    Reports got;
    RunOnScreen(640, 480, [&] {
      HWND bar = MakeBar();
      SetScrollPos(bar, SB_CTL, c.position, TRUE);
      Press(bar, c.y);
      got = g_reports;
      return 0;
    });
    EXPECT_EQ(got, c.reports) << "position " << c.position << ", y " << c.y;
  }
}

TEST(ScrollBar, DraggingTheThumbTracksItAndTheParentMovesIt) {
  Reports got;
  int positionAfter = -1;
  RunOnScreen(640, 480, [&] {
    HWND bar = MakeBar();
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 20));
    SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 55));
    SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 55));  // where it already is
    SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 300));
    SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, 300));
    got = g_reports;
    positionAfter = GetScrollPos(bar, SB_CTL);
    return 0;
  });
  EXPECT_EQ(got, (Reports{{SB_THUMBTRACK, 49},
                          {SB_THUMBTRACK, 100},
                          {SB_THUMBPOSITION, 100},
                          {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(positionAfter, 0);
}

TEST(ScrollBar, KeysReportAsTheArrowsAndPagesDo) {
  Reports got;
  RunOnScreen(640, 480, [&] {
    HWND bar = MakeBar();
    for (WPARAM key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END, WPARAM{'A'}}) {
      SendMessage(bar, WM_KEYDOWN, key, 0);
    }
    got = g_reports;
    return 0;
  });
  EXPECT_EQ(got, (Reports{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_LINEUP, 0}, {SB_ENDSCROLL, 0},
                          {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEUP, 0}, {SB_ENDSCROLL, 0},
                          {SB_TOP, 0}, {SB_ENDSCROLL, 0}, {SB_BOTTOM, 0}, {SB_ENDSCROLL, 0}}));
}

TEST(ScrollBar, AnEmptyRangeOrADisabledBarHasNoThumb) {
  std::vector<Reports> got;
  RunOnScreen(640, 480, [&] {
    HWND bar = MakeBar();
    SetScrollRange(bar, SB_CTL, 0, 0, TRUE);
    Press(bar, 60);
    got.push_back(g_reports);
    bar = MakeBar();
    EnableWindow(bar, FALSE);
    Press(bar, 60);
    got.push_back(g_reports);
    return 0;
  });
  EXPECT_EQ(got, (std::vector<Reports>{{}, {}}));
}

TEST(ScrollBar, TheThumbIsDrawnAtItsPosition) {
  // Down the middle of the bar: the black edges of the thumb, and its face.
  std::vector<COLORREF> atZero, atHalf;
  RunOnScreen(640, 480, [&] {
    HWND bar = MakeBar();
    auto sample = [bar](std::vector<COLORREF>& out) {
      HDC dc = GetDC(bar);
      for (int y : {16, 24, 32, 51, 59, 67}) out.push_back(GetPixel(dc, 8, y));
      ReleaseDC(bar, dc);
    };
    sample(atZero);
    SetScrollPos(bar, SB_CTL, 50, TRUE);
    sample(atHalf);
    return 0;
  });
  const COLORREF black = RGB(0, 0, 0);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shaft = GetSysColor(COLOR_SCROLLBAR);
  EXPECT_EQ(atZero, (std::vector<COLORREF>{black, face, black, shaft, shaft, shaft}));
  EXPECT_EQ(atHalf, (std::vector<COLORREF>{black, shaft, shaft, black, face, black}));
}

}  // namespace
}  // namespace qor::testing
