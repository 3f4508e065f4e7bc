// SPDX-License-Identifier: MIT
// Windows the window manager places itself stay on one monitor: a dialog
// on its owner's, a message box centred over its owner and kept on the
// owner's monitor, a dialog without an owner on the primary monitor, a
// dropped list below its box while there is room on the box's monitor.
// Two monitors: the primary 640 x 480 at (0, 0), another 800 x 600 right of
// it at (640, 0).
#include <gtest/gtest.h>

#include <functional>

#include "platform/host/headless/host.h"
#include "platform/windows.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

class TwoMonitorScreen final : public host::HeadlessHost {
 public:
  TwoMonitorScreen() : HeadlessHost(kVgaScreen) {}
  host::MonitorList Monitors() const override {
    return {host::Monitor{host::PixelRect{0, 0, 640, 480}, true},
            host::Monitor{host::PixelRect{640, 0, 1440, 600}, false}};
  }
};

user::DialogTemplate Template(int x, int y) {
  user::DialogTemplate t;
  t.name = "PLACED";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.x = static_cast<int16_t>(x);
  t.y = static_cast<int16_t>(y);
  t.cx = 120;
  t.cy = 60;
  t.caption = "Placed";
  t.pointSize = 8;
  t.faceName = "Helv";
  t.items = {user::DialogItemTemplate{"button", "OK", IDOK,
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
                                      4, 40, 40, 14}};
  return t;
}

BOOL QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Runs `body` on the two monitors with an owner window at (x, y).
void WithOwnerAt(int x, int y, const std::function<void(HWND owner)>& body) {
  RunOnScreen(std::make_unique<TwoMonitorScreen>(), [&](host::HeadlessHost&) {
    const HWND owner = CreateWindow("static", "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, x, y,
                                    200, 100, 0, 0, 0, nullptr);
    body(owner);
    return 0;
  });
}

TEST(MonitorPlacement, ADialogStaysOnItsOwnersMonitor) {
  RECT r{};
  WithOwnerAt(1300, 100, [&](HWND owner) {
    // Its template puts it past the right edge of the owner's monitor.
    const HWND dialog =
        user::CreateDialogIndirectParam(0, Template(60, 10), owner, QuietProc, 0);
    ASSERT_NE(dialog, HWND{0});
    GetWindowRect(dialog, &r);
  });
  EXPECT_EQ(r.right, 1440);
  EXPECT_GE(r.left, 640);
  EXPECT_GT(r.top, 100);
}

TEST(MonitorPlacement, ADialogWithoutAnOwnerOpensOnThePrimaryMonitor) {
  RECT r{};
  WithOwnerAt(1300, 100, [&](HWND) {
    // Its template puts it across the seam.
    const HWND dialog = user::CreateDialogIndirectParam(0, Template(380, 10), 0, QuietProc, 0);
    ASSERT_NE(dialog, HWND{0});
    GetWindowRect(dialog, &r);
  });
  EXPECT_EQ(r.right, 640);
  EXPECT_GE(r.left, 0);
}

TEST(MonitorPlacement, AMessageBoxIsCentredOverItsOwnerOnItsOwnersMonitor) {
  RECT box{}, ownerRect{};
  WithOwnerAt(1000, 200, [&](HWND owner) {
    GetWindowRect(owner, &ownerRect);
    Later(100, [&] {
      GetWindowRect(GetActiveWindow(), &box);
      PressKey(VK_RETURN);
    });
    MessageBox(owner, "Over its owner.", "Placed", MB_OK);
  });
  const int boxWidth = box.right - box.left;
  EXPECT_EQ(box.left, ownerRect.left + (200 - boxWidth) / 2);

  // An owner at the right edge: the box is kept on that monitor, not the
  // primary one.
  WithOwnerAt(1340, 200, [&](HWND owner) {
    Later(100, [&] {
      GetWindowRect(GetActiveWindow(), &box);
      PressKey(VK_RETURN);
    });
    MessageBox(owner, "At the edge.", "Placed", MB_OK);
  });
  EXPECT_EQ(box.right, 1440);
}

TEST(MonitorPlacement, AListDropsBelowItsBoxWhileItsMonitorHasRoom) {
  RECT box{}, list{};
  // Low on the primary monitor's 480 rows, but the other has 600.
  WithOwnerAt(700, 300, [&](HWND owner) {
    const HWND combo = CreateWindow("combobox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10,
                                    80, 150, 200, owner, 0, 0, nullptr);
    ASSERT_NE(combo, HWND{0});
    for (const char* item : {"one", "two", "three", "four", "five", "six"}) {
      SendMessage(combo, CB_ADDSTRING, 0, user::PointerParam(item).lParam());
    }
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    GetWindowRect(combo, &box);
    ASSERT_NE(GetCapture(), HWND{0});
    GetWindowRect(GetCapture(), &list);
  });
  EXPECT_GT(list.bottom, 480);
  EXPECT_LE(list.bottom, 600);
  EXPECT_EQ(list.top, box.bottom);
}

}  // namespace
}  // namespace qor::testing
