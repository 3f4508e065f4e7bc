// SPDX-License-Identifier: MIT
// Push buttons and static icons as the screen shows them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/windows.h"
#include "tests/platform/user/framed_window.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

TEST(PushButton, NormalPressedAndDisabledLooks) {
  std::vector<COLORREF> normal, pressed, disabled;
  RunOnScreen(640, 480, [&] {
    HWND parent = MakeFramedWindow(0, 0, 0);
    HWND button = CreateWindow("button", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 24,
                               parent, static_cast<HMENU>(5), 0, nullptr);
    UpdateWindow(parent);
    UpdateWindow(button);
    auto sample = [button](std::vector<COLORREF>& out) {
      HDC dc = GetDC(button);
      // The highlight at the top left, the shadow at the bottom right, and
      // how many pixels of the label are black or grey.
      out.push_back(GetPixel(dc, 1, 1));
      out.push_back(GetPixel(dc, 57, 21));
      COLORREF black = 0, grey = 0;
      for (int y = 4; y < 20; ++y)
        for (int x = 20; x < 40; ++x) {
          const COLORREF c = GetPixel(dc, x, y);
          black += c == RGB(0, 0, 0);
          grey += c == RGB(128, 128, 128);
        }
      out.push_back(black > 0);
      out.push_back(grey > 0);
      ReleaseDC(button, dc);
    };
    sample(normal);
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    sample(pressed);
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    EnableWindow(button, FALSE);
    sample(disabled);
    return 0;
  });
  EXPECT_EQ(normal, (std::vector<COLORREF>{RGB(255, 255, 255), RGB(128, 128, 128), 1, 0}));
  // Pressed in: shadow along the top and left; the bottom right is face.
  EXPECT_EQ(pressed, (std::vector<COLORREF>{RGB(128, 128, 128), RGB(192, 192, 192), 1, 0}));
  EXPECT_EQ(disabled, (std::vector<COLORREF>{RGB(255, 255, 255), RGB(128, 128, 128), 0, 1}));
}

TEST(StaticIcon, TakesTheStandardIconThatLoadIconGives) {
  std::vector<COLORREF> seen;
  HICON given = 0, kept = 0;
  RunOnScreen(640, 480, [&] {
    HWND parent = MakeFramedWindow(0, 0, 0);
    HWND icon = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 32, 32,
                             parent, static_cast<HMENU>(6), 0, nullptr);
    given = LoadIcon(0, IDI_HAND);
    SendMessage(icon, STM_SETICON, given, 0);
    kept = static_cast<HICON>(SendMessage(icon, STM_GETICON, 0, 0));
    UpdateWindow(parent);
    UpdateWindow(icon);
    HDC dc = GetDC(icon);
    // The stop icon: red inside its black outline, the white cross at the centre.
    for (POINT p : {POINT{16, 4}, POINT{1, 16}, POINT{15, 15}}) seen.push_back(GetPixel(dc, p.x, p.y));
    ReleaseDC(icon, dc);
    return 0;
  });
  EXPECT_NE(given, 0);
  EXPECT_EQ(kept, given);
  EXPECT_EQ(seen, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)}));
}

}  // namespace
}  // namespace qor::testing
