// SPDX-License-Identifier: MIT
// The static control: its rectangles and frames, its text placed as its
// style says and greyed when disabled, and that it takes no clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows.h"
#include "tests/platform/user/framed_window.h"
#include "tests/support/in_process_program.h"

namespace qor::testing {
namespace {

HWND MakeStatic(const char* text, DWORD style, int width, int height) {
  HWND parent = MakeFramedWindow(0, 0, 0);
  HWND control = CreateWindow("static", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height,
                              parent, static_cast<HMENU>(8), 0, nullptr);
  UpdateWindow(parent);
  UpdateWindow(control);
  return control;
}

TEST(StaticControl, RectanglesAreFilledAndFramesOnlyEdged) {
  struct Case {
    DWORD style;
    COLORREF edge;
    COLORREF inside;
  };
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
  // Inside a frame is what lies under the control: the parent's white.
  const Case cases[] = {
      {SS_BLACKRECT, black, black},   {SS_GRAYRECT, desktop, desktop},
      {SS_WHITERECT, white, white},   {SS_BLACKFRAME, black, white},
      {SS_GRAYFRAME, desktop, white}, {SS_WHITEFRAME, white, white},
  };
  for (const Case& c : cases) {
    COLORREF edge = 1, inside = 1;
    RunOnScreen(640, 480, [&] {
      // A frame of white on white shows only where the parent is not.
      HWND control = MakeStatic("", c.style, 30, 20);
      HDC dc = GetDC(control);
      edge = GetPixel(dc, 0, 10);
      inside = GetPixel(dc, 15, 10);
      ReleaseDC(control, dc);
      return 0;
    });
    EXPECT_EQ(edge, c.edge) << "style " << c.style;
    EXPECT_EQ(inside, c.inside) << "style " << c.style;
  }
}

// The first and last columns of the control that hold a pixel of its text.
std::pair<int, int> InkColumns(HWND control, int width, int height) {
  HDC dc = GetDC(control);
  const COLORREF background = GetPixel(dc, 0, 0);
  int first = -1, last = -1;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (GetPixel(dc, x, y) != background) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  ReleaseDC(control, dc);
  return {first, last};
}

TEST(StaticControl, TextIsPlacedLeftCentredOrRightAsItsStyleSays) {
  std::vector<std::pair<int, int>> columns;
  RunOnScreen(640, 480, [&] {
    for (DWORD style : {SS_LEFT, SS_CENTER, SS_RIGHT}) {
      columns.push_back(InkColumns(MakeStatic("Wide", style, 100, 16), 100, 16));
    }
    return 0;
  });
  // The same ink, moved: from the left edge to the middle and the right
  // edge (the first and last glyphs keep a column of their own free).
  EXPECT_EQ(columns, (std::vector<std::pair<int, int>>{{1, 37}, {31, 67}, {62, 98}}));
}

TEST(StaticControl, DisabledTextIsGreyAndNewTextIsShown) {
  std::vector<int> counts;
  RunOnScreen(640, 480, [&] {
    HWND control = MakeStatic("", SS_LEFT, 100, 16);
    auto count = [control](COLORREF colour) {
      HDC dc = GetDC(control);
      int n = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 100; ++x) n += GetPixel(dc, x, y) == colour;
      ReleaseDC(control, dc);
      return n;
    };
    const COLORREF black = RGB(0, 0, 0), grey = GetSysColor(COLOR_GRAYTEXT);
    counts.push_back(count(black));
    SetWindowText(control, "Text");
    UpdateWindow(control);
    counts.push_back(count(black) > 0);
    EnableWindow(control, FALSE);
    UpdateWindow(control);
    counts.push_back(count(black));
    counts.push_back(count(grey) > 0);
    return 0;
  });
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 0, 1}));
}

TEST(StaticControl, ClicksGoThroughToTheWindowUnderIt) {
  LRESULT hit = 0, code = 0;
  RunOnScreen(640, 480, [&] {
    HWND control = MakeStatic("Label", SS_LEFT, 100, 16);
    hit = SendMessage(control, WM_NCHITTEST, 0, 0);
    code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    return 0;
  });
  EXPECT_EQ(hit, HTTRANSPARENT);
  EXPECT_EQ(code, DLGC_STATIC);
}

}  // namespace
}  // namespace qor::testing
