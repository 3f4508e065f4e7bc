// SPDX-License-Identifier: MIT
// Text as it lands on the screen: glyph pixels, mnemonic underlines,
// opaque backgrounds, extents and the word-wrapped height of DrawText.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Runs `draw` on the DC of a borderless white 120 x 40 window at the top
// left of the screen, then gives the pixels of `rows` x `columns` as text:
// '#' for black, '.' for white, 'r' for red, '?' for anything else.
std::vector<std::string> Drawn(std::function<void(HDC)> draw, int rows, int columns) {
  std::vector<std::string> picture;
  RunOnScreen(640, 480, [&] {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "TextCanvas";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("TextCanvas", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 40, 0, 0, 0,
                             nullptr);
    HDC dc = GetDC(hwnd);
    RECT all{0, 0, 120, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    SelectObject(dc, font);
    draw(dc);
    for (int y = 0; y < rows; ++y) {
      std::string row;
      for (int x = 0; x < columns; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        row += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : c == RGB(255, 0, 0) ? 'r' : '?';
      }
      picture.push_back(row);
    }
    ReleaseDC(hwnd, dc);
    DeleteObject(font);
    return 0;
  });
  return picture;
}

TEST(TextPixels, AMnemonicIsUnderlinedOneRowBelowTheBaseline) {
  const auto picture = Drawn(
      [](HDC dc) {
        SetBkMode(dc, TRANSPARENT);
        RECT r{0, 0, 120, 40};
        DrawText(dc, "&Ab", -1, &r, DT_LEFT | DT_SINGLELINE);
      },
      13, 8);
  // The 8-point sans "A" of 7 pixels' advance, monochrome, its baseline at
  // row 10; the underline of the mnemonic under the whole cell at row 11.
  const std::vector<std::string> want = {
      "........", "........", "...#....", "..#.#...", "..#.#...", "..#.#...", ".#...#..",
      ".#####..", ".#...#..", "#.....#.", "........", "#######.", "........",
  };
  EXPECT_EQ(picture, want);
}

TEST(TextPixels, OpaqueTextFillsItsCellWithTheBackground) {
  const auto picture = Drawn(
      [](HDC dc) {
        SetBkColor(dc, RGB(255, 0, 0));
        TextOut(dc, 1, 0, "  ", 2);
      },
      14, 10);
  // Two blanks of 4 pixels each, one cell (13 rows) high, from column 1.
  for (int y = 0; y < 14; ++y)
    EXPECT_EQ(picture[static_cast<size_t>(y)], y < 13 ? ".rrrrrrrr." : "..........") << y;
}

TEST(TextMeasure, ExtentsMetricsAndWrappedHeight) {
  RunOnScreen(640, 480, [] {
    HDC dc = GetDC(0);
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    SelectObject(dc, font);
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent, 10);
    EXPECT_EQ(tm.tmDescent, 3);
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint(dc, "aaa bbb", 7, &size));
    EXPECT_EQ(GetTextExtent(dc, "aaa bbb", 7),
              static_cast<DWORD>(MAKELONG(static_cast<WORD>(size.cx), 13)));
    // Two "aaa bbb" lines fit in exactly their width; one pixel less puts
    // every word on a line of its own.
    struct Case {
      int width;
      int lines;
    };
    for (const Case c : {Case{size.cx, 2}, Case{size.cx - 1, 4}}) {
      RECT r{5, 7, static_cast<int16_t>(5 + c.width), 7};
      EXPECT_EQ(DrawText(dc, "aaa bbb aaa bbb", -1, &r, DT_WORDBREAK | DT_CALCRECT), 13 * c.lines);
      EXPECT_EQ(r.bottom, 7 + 13 * c.lines);
    }
    ReleaseDC(0, dc);
    DeleteObject(font);
    return 0;
  });
}

}  // namespace
}  // namespace qor::testing
