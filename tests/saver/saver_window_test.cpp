// SPDX-License-Identifier: MIT
// The saver window as it is made: its class, its styles, its place on the
// screen, and the pointer hidden.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/objects/application.h"
#include "platform/windows.h"
#include "tests/saver/saver_harness.h"

namespace qor::saver {
namespace {

// The harness of the tests below.
using namespace qor::testing;

// Values taken from the running saver, since its window is gone by the time the test body checks
// them. The defaults describe a run in which nothing was read: classFound stays FALSE and stops
// the test before the other fields are compared.
struct Made {
  WNDCLASS wc{};
  BOOL classFound = FALSE;
  HCURSOR blankCursor = 0;
  LONG style = 0;
  LONG exStyle = 0;
  RECT rect{};
  char title[32] = {};
  POINT start{};
  bool visible = false;
};

// The probe takes its readings in the first idle step, while window and class exist, then posts
// WM_CLOSE; the field checks follow once RunSaver has returned.
TEST(SaverWindow, ClassStylesAndPlaceAsMade) {
  Made made;
  UseProbe probe([&](ProbeWindow& window, int step) {
    if (step != 1) return;
    made.classFound = GetClassInfo(objects::GetApplication()->hInstance, "ScreenSaverClass", &made.wc);
    made.blankCursor = window.blankCursor;
    made.style = GetWindowLong(window.hwnd, GWL_STYLE);
    made.exStyle = GetWindowLong(window.hwnd, GWL_EXSTYLE);
    GetWindowRect(window.hwnd, &made.rect);
    GetWindowText(window.hwnd, made.title, sizeof made.title);
    made.start = window.startCursorPos;
    made.visible = IsWindowVisible(window.hwnd) != FALSE;
    PostMessage(window.hwnd, WM_CLOSE, 0, 0);
  });
  ASSERT_EQ(RunSaver(kTwoSeconds), 0);
  ASSERT_TRUE(made.classFound);
  EXPECT_EQ(made.wc.style, CS_SAVEBITS);
  EXPECT_EQ(made.wc.hIcon, 0);
  // Rules out 0 first, so that the next comparison cannot pass with both handles missing.
  EXPECT_NE(made.blankCursor, 0);
  EXPECT_EQ(made.wc.hCursor, made.blankCursor);
  EXPECT_EQ(made.wc.cbClsExtra, 0);
  EXPECT_EQ(made.wc.cbWndExtra, 0);
  EXPECT_EQ(made.wc.lpszMenuName, nullptr);
  // WS_VISIBLE comes from the application's ShowWindow, nothing else.
  EXPECT_EQ(static_cast<DWORD>(made.style) & ~WS_VISIBLE, WS_POPUP);
  EXPECT_EQ(static_cast<DWORD>(made.exStyle), WS_EX_TOPMOST);
  EXPECT_TRUE(made.visible);
  EXPECT_EQ(made.rect.left, 0);
  EXPECT_EQ(made.rect.top, 0);
  EXPECT_EQ(made.rect.right, 640);
  EXPECT_EQ(made.rect.bottom, 480);
  EXPECT_STREQ(made.title, "ScreenSaver");
  EXPECT_EQ(made.start.x, 320);  // the headless pointer starts at the centre
  EXPECT_EQ(made.start.y, 240);
}

// Sets one stock index per pass on a plain saver window and compares the class background, read
// from the running program, with the stock object of that index.
TEST(SaverWindow, BackgroundIsTheStockObjectTheDerivedWindowChose) {
  for (int16_t index : {int16_t{BLACK_BRUSH}, int16_t{WHITE_BRUSH}, int16_t{GRAY_BRUSH}}) {
    static int16_t chosen;
    // The static lets the captureless factory see the index. It is assigned apart from its
    // declaration because a static's initialiser would run on the first pass alone.
    chosen = index;
    HBRUSH background = 0;
    static HBRUSH stock;
    // Differs from the 0 in background, so the final comparison fails if the observer never runs.
    stock = 1;
    UseSaverWindow plainSaverWindow([]() -> objects::WindowObject* {
      auto* window = new ScreenSaverWindow(nullptr, "ScreenSaver");
      // Set after the constructor has finished, so the class must be registered later than
      // construction to pick it up.
      window->backgroundIndex = chosen;
      return window;
    });
    static HBRUSH* out;
    out = &background;
    auto host = Screen640("wait 50\nkey A\nwait 50\nmove 320 240\n");
    host->SetFrameObserver([] {
      WNDCLASS wc{};
      if (GetClassInfo(objects::GetApplication()->hInstance, "ScreenSaverClass", &wc)) {
        *out = wc.hbrBackground;
      }
      stock = static_cast<HBRUSH>(GetStockObject(chosen));
    });
    EXPECT_EQ(RunSaver(std::move(host)), 0);
    EXPECT_EQ(background, stock) << index;
  }
}

}  // namespace
}  // namespace qor::saver
