// SPDX-License-Identifier: MIT
// Window frames and captions as the screen shows them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/nonclient.h"
#include "platform/windows.h"
#include "tests/platform/user/framed_window.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

// The style MakeFramedWindow gives.
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;

TEST(Frames, InsetsHitTestsAndDraggingByTheCaption) {
  RunOnScreen(640, 480, [] {
    // A modal frame is 4 pixels; the caption 18 and the line under it 1.
    const RECT in = user::NonClientInsets(kDialogStyle, WS_EX_DLGMODALFRAME);
    EXPECT_EQ((std::vector<int>{in.left, in.top, in.right, in.bottom}),
              (std::vector<int>{4, 23, 4, 4}));
    const RECT border = user::NonClientInsets(WS_POPUP | WS_BORDER, 0);
    EXPECT_EQ((std::vector<int>{border.left, border.top}), (std::vector<int>{1, 1}));

    HWND w = MakeFramedWindow(100, 50, WS_EX_DLGMODALFRAME);
    struct Hit {
      int x, y;
      UINT code;
    };
    const Hit hits[] = {
        {99, 60, HTNOWHERE},  {101, 60, HTBORDER}, {110, 60, HTSYSMENU},
        {200, 60, HTCAPTION}, {200, 72, HTBORDER},  // the line under the caption
        {200, 80, HTCLIENT},  {200, 148, HTBORDER},
    };
    for (const Hit& h : hits) {
      EXPECT_EQ(user::NonClientHitTest(w, POINT{static_cast<int16_t>(h.x), static_cast<int16_t>(h.y)}),
                h.code)
          << h.x << "," << h.y;
    }
    Deadline(3000);
    Later(50, [w] {
      Drag(200, 60, 230, 80);
      Later(50, [w] {
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ((std::vector<int>{r.left, r.top}), (std::vector<int>{130, 70}));
        PostQuitMessage(0);
      });
    });
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return 0;
  });
}

TEST(Frames, TheActiveCaptionIsDarkBlueWithWhiteTextTheInactiveWhite) {
  std::vector<uint32_t> screen;
  RunOnScreen(640, 480, [&] {
    HWND back = MakeFramedWindow(20, 20, WS_EX_DLGMODALFRAME);
    HWND front = MakeFramedWindow(300, 20, WS_EX_DLGMODALFRAME);
    SetActiveWindow(front);
    UpdateWindow(back);
    UpdateWindow(front);
    static_cast<host::HeadlessHost*>(TheScreen())->ComposeScreen(screen);
    return 0;
  });
  auto at = [&](int x, int y) { return screen[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]; };
  // The frame band and the caption bar of each, right of the title.
  EXPECT_EQ(at(300 + 2, 60), 0x000080u);
  EXPECT_EQ(at(300 + 190, 30), 0x000080u);
  EXPECT_EQ(at(20 + 2, 60), 0xFFFFFFu);
  EXPECT_EQ(at(20 + 190, 30), 0xFFFFFFu);
  // Some pixels of the titles are the caption's text colour.
  int whiteInFront = 0, blackInBack = 0;
  for (int y = 24; y < 42; ++y) {
    for (int x = 340; x < 460; ++x) whiteInFront += at(x, y) == 0xFFFFFFu;
    for (int x = 60; x < 180; ++x) blackInBack += at(x, y) == 0x000000u;
  }
  EXPECT_GT(whiteInFront, 20);
  EXPECT_GT(blackInBack, 20);
}

}  // namespace
}  // namespace qor::testing
