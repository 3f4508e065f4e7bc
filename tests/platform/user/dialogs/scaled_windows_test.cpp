// SPDX-License-Identifier: MIT
// Windows on a screen that shows them at twice their size: the setup
// dialog covers twice its pixels across and down with every pixel doubled
// as it is, its controls answer at the doubled places, dragging follows the
// pointer, message boxes and drop-down lists land where they belong, and
// the saver's window stays one pixel a point.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/user/nonclient.h"
#include "platform/windows.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

// Runs `body` on a screen that shows ordinary windows at `scale`.
int RunScaled(int scale, std::function<int()> body) {
  auto screen = HeadlessScreen({kWidth, kHeight, 1, 1});
  screen->SetWindowScale(scale);
  return RunOnScreen(std::move(screen), [&body](host::HeadlessHost&) { return body(); });
}

BOOL EndingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
    EndDialog(hwnd, wParam);
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

struct SetupRun {
  RECT window{}, client{}, cancel{}, mutations{};
  std::vector<uint32_t> screen;
  int result = -1;
  UINT checkedAfterClick = 0;
};

// The setup dialog's template, run modally at `scale`. At the first look
// its places are written down and the screen kept; then the check box and
// Cancel are clicked at `clicks`' points, when given.
SetupRun RunSetup(int scale, const std::vector<POINT>& clicks) {
  static SetupRun run;
  static std::vector<POINT> pending;
  run = SetupRun{};
  pending = clicks;
  RunScaled(scale,
      [] {
        Deadline(10000);
        Later(100, [] {
          const HWND dialog = GetActiveWindow();
          GetWindowRect(dialog, &run.window);
          GetClientRect(dialog, &run.client);
          GetWindowRect(GetDlgItem(dialog, IDCANCEL), &run.cancel);
          GetWindowRect(GetDlgItem(dialog, 112), &run.mutations);
          TheScreen()->ComposeScreen(run.screen);
          if (pending.empty()) {
            PressKey(VK_ESCAPE, 0x1B);
            return;
          }
          Click(pending[0].x, pending[0].y);
          Later(100, [dialog] {
            run.checkedAfterClick = IsDlgButtonChecked(dialog, 112);
            Click(pending[1].x, pending[1].y);
          });
        });
        run.result = DialogBox(0, "SETUP", 0, EndingProc);
        return 0;
      });
  return run;
}

POINT Centre(const RECT& r) {
  return POINT{static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

TEST(ScaledWindows, TheSetupDialogShowsEveryPixelDoubledAndAnswersAtTheDoubledPlaces) {
  const SetupRun one = RunSetup(1, {});
  EXPECT_EQ(one.window.right - one.window.left, 416);
  EXPECT_EQ(one.window.bottom - one.window.top, 287);

  // The places of the check box and of Cancel at scale 1, doubled.
  auto doubled = [](POINT p) { return POINT{static_cast<int16_t>(2 * p.x), static_cast<int16_t>(2 * p.y)}; };
  const SetupRun two = RunSetup(2, {doubled(Centre(one.mutations)), doubled(Centre(one.cancel))});
  EXPECT_EQ(two.window.right - two.window.left, 832);
  EXPECT_EQ(two.window.bottom - two.window.top, 574);
  EXPECT_EQ(two.window.left, 2 * one.window.left);
  EXPECT_EQ(two.window.top, 2 * one.window.top);
  // Its own pixels are as many as before.
  EXPECT_EQ(two.client.right, one.client.right);
  EXPECT_EQ(two.client.bottom, one.client.bottom);
  EXPECT_EQ(two.checkedAfterClick, 1u);
  EXPECT_EQ(two.result, IDCANCEL);

  int differing = 0;
  for (int y = one.window.top; y < one.window.bottom; ++y) {
    for (int x = one.window.left; x < one.window.right; ++x) {
      const uint32_t pixel = one.screen[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          const size_t at = static_cast<size_t>(2 * y + j) * kWidth + static_cast<size_t>(2 * x + i);
          differing += two.screen[at] != pixel ? 1 : 0;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(ScaledWindows, TheSaverStaysOnePixelAPointAndAMessageBoxOverItIsCentred) {
  RECT saverRect{}, boxRect{};
  int saverScale = 0, boxScale = 0;
  uint32_t lit = 0, beside = 0;
  RunScaled(2,
      [&] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "Saverish";
        RegisterClass(&wc);
        const HWND saver = CreateWindowEx(WS_EX_TOPMOST, "Saverish", "", WS_POPUP | WS_VISIBLE, 0,
                                          0, kWidth, kHeight, 0, 0, 0, nullptr);
        UpdateWindow(saver);
        HDC dc = GetDC(saver);
        SetPixel(dc, 301, 201, RGB(255, 255, 0));
        ReleaseDC(saver, dc);
        GetWindowRect(saver, &saverRect);
        saverScale = qor::user::WindowScaleOf(saver);
        Later(100, [&] {
          const HWND box = GetActiveWindow();
          GetWindowRect(box, &boxRect);
          boxScale = qor::user::WindowScaleOf(box);
          std::vector<uint32_t> screen;
          TheScreen()->ComposeScreen(screen);
          lit = screen[201 * kWidth + 301];
          beside = screen[201 * kWidth + 302];
          PressKey(VK_RETURN, '\r');
        });
        Deadline(10000);
        MessageBox(saver, "Over the saver.", "Box", MB_OK);
        return 0;
      });
  EXPECT_EQ(saverScale, 1);
  EXPECT_EQ(saverRect.right, kWidth);
  EXPECT_EQ(saverRect.bottom, kHeight);
  EXPECT_EQ(lit, 0xFFFF00u);
  EXPECT_EQ(beside, 0u);
  EXPECT_EQ(boxScale, 2);
  // Centred over its owner, the screen: as far left of the middle as right.
  EXPECT_LE(std::abs((boxRect.left + boxRect.right) - kWidth), 1);
  EXPECT_LE(std::abs((boxRect.top + boxRect.bottom) - kHeight), 1);
}

TEST(ScaledWindows, DraggingTheCaptionFollowsThePointerAndListsDropBelowTheirBox) {
  RECT before{}, after{}, combo{}, list{}, dropped{}, in{};
  POINT client{};
  RunScaled(2,
      [&] {
        qor::user::DialogTemplate t;
        t.name = "DRAG";
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
        t.x = 10;
        t.y = 10;
        t.cx = 120;
        t.cy = 80;
        t.caption = "Drag";
        t.pointSize = 8;
        t.faceName = "Helv";
        t.items = {{"combobox", "", 107, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                    0, 8, 8, 60, 60},
                   {"button", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
                    8, 50, 40, 14}};
        Deadline(10000);
        Later(100, [&] {
          const HWND dialog = GetActiveWindow();
          for (const char* s : {"one", "two", "three"}) {
            qor::user::PointerParam text(s);
            SendDlgItemMessage(dialog, 107, CB_ADDSTRING, 0, text.lParam());
          }
          GetWindowRect(dialog, &before);
          POINT origin{0, 0};
          ClientToScreen(dialog, &origin);
          // A point on the caption, dragged 100 across and 50 down.
          const int x = before.left + 200, y = (before.top + origin.y) / 2;
          Drag(x, y, x + 100, y + 50);
          Later(100, [&, dialog] {
            GetWindowRect(dialog, &after);
            // A screen point maps to the client point it covers.
            POINT p{static_cast<int16_t>(after.left + 41), static_cast<int16_t>(after.top + 61)};
            ScreenToClient(dialog, &p);
            client = p;
            in = qor::user::NonClientInsets(WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                            qor::user::DialogExStyle(DS_MODALFRAME, 0));
            GetWindowRect(GetDlgItem(dialog, 107), &combo);
            Click(combo.right - 4, (combo.top + combo.bottom) / 2);
            Later(100, [&, dialog] {
              GetWindowRect(WindowFromPoint(POINT{static_cast<int16_t>(combo.left + 6),
                                                  static_cast<int16_t>(combo.bottom + 6)}),
                            &list);
              SendDlgItemMessage(dialog, 107, CB_GETDROPPEDCONTROLRECT, 0,
                                 qor::user::PointerParam(&dropped).lParam());
              PressKey(VK_ESCAPE, 0x1B);
              PressKey(VK_RETURN, '\r');
            });
          });
        });
        qor::user::DialogBoxIndirectParam(0, t, 0, EndingProc, 0);
        return 0;
      });
  EXPECT_EQ(after.left, before.left + 100);
  EXPECT_EQ(after.top, before.top + 50);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  // 41, 61 screen pixels from the corner are 20, 30 of the window's own,
  // less its frame and caption.
  EXPECT_EQ(client.x, 20 - in.left);
  EXPECT_EQ(client.y, 30 - in.top);
  EXPECT_EQ(list.left, combo.left);
  EXPECT_EQ(list.top, combo.bottom);
  EXPECT_EQ(list.right, combo.right);
  EXPECT_EQ(dropped.bottom, list.bottom);
}

}  // namespace
}  // namespace qor::testing
