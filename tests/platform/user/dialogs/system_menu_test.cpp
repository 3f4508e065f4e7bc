// SPDX-License-Identifier: MIT
// The system menu of a dialog, opened by a click on its box or by
// Alt+Space, chosen from with the mouse, the arrow keys and the letters;
// its Close ends the dialog as Cancel does, its Move moves the dialog with
// the arrow keys.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/user/system_menu.h"
#include "platform/windows.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

using qor::user::DialogItemTemplate;
using qor::user::DialogTemplate;
using qor::user::OpenSystemMenu;

DialogTemplate BoxTemplate() {
  DialogTemplate t;
  t.name = "BOX";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.x = 40;
  t.y = 40;
  t.cx = 160;
  t.cy = 80;
  t.caption = "Box";
  t.pointSize = 8;
  t.faceName = "Helv";
  t.items = {
      DialogItemTemplate{"button", "OK", IDOK,
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 8, 50, 40, 14},
      DialogItemTemplate{"button", "Cancel", IDCANCEL,
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 60, 50, 40, 14},
  };
  return t;
}

HWND box = 0;

BOOL EndingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) box = hwnd;
  if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
    EndDialog(hwnd, wParam);
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

void AltSpace() {
  host::InputEvent alt;
  alt.kind = host::EventKind::kKeyDown;
  alt.virtualKey = VK_MENU;
  alt.modifiers = host::kModAlt;
  TheScreen()->PushEvent(alt);
  PressKey(VK_SPACE, ' ', host::kModAlt);
  alt.kind = host::EventKind::kKeyUp;
  alt.modifiers = 0;
  TheScreen()->PushEvent(alt);
}

// The middle of the dialog's system menu box, on the screen.
POINT SystemBox() {
  RECT w;
  GetWindowRect(box, &w);
  POINT client{0, 0};
  ClientToScreen(box, &client);
  return POINT{static_cast<int16_t>(client.x + 8), static_cast<int16_t>((w.top + client.y) / 2)};
}

// The middle of item `index` of the open menu, on the screen.
POINT MenuItem(int index) {
  RECT m;
  GetWindowRect(OpenSystemMenu(), &m);
  POINT client{0, 0};
  ClientToScreen(OpenSystemMenu(), &client);
  const int row = (m.bottom - m.top - 2 - 8) / 2;  // two rows and the separator's gap
  const int y = client.y + (index == 0 ? row / 2 : row + 8 + row / 2);
  return POINT{static_cast<int16_t>(client.x + 20), static_cast<int16_t>(y)};
}

// Runs the box dialog; `steps` run one after another from whatever loop
// runs then (the dialog's, the menu's), 50 ms of the screen's clock apart.
// Returns the dialog's result.
std::vector<std::function<void()>> pending;
void RunNextStep() {
  if (pending.empty()) return;
  auto step = pending.front();
  pending.erase(pending.begin());
  Later(50, RunNextStep);
  step();
}

int RunBox(std::vector<std::function<void()>> steps) {
  pending = std::move(steps);
  int result = -1;
  RunOnScreen(640, 480, [&] {
    Later(50, RunNextStep);
    Deadline(10000);
    result = qor::user::DialogBoxIndirectParam(0, BoxTemplate(), 0, EndingProc, 0);
    return 0;
  });
  box = 0;
  return result;
}

TEST(SystemMenu, AClickOnTheBoxOpensItUnderTheBoxAndCloseEndsTheDialog) {
  bool open = false;
  RECT menu{}, dialog{};
  POINT corner{};
  uint32_t highlight = 0, plain = 0;
  const int result = RunBox({
      [] { Click(SystemBox().x, SystemBox().y); },
      [&] {
        open = OpenSystemMenu() != 0;
        if (!open) return;
        GetWindowRect(OpenSystemMenu(), &menu);
        GetWindowRect(box, &dialog);
        corner = POINT{0, 0};
        ClientToScreen(box, &corner);
        // Moving over Close lights it; Move stays white.
        const POINT close = MenuItem(1);
        host::InputEvent move;
        move.kind = host::EventKind::kPointerMove;
        move.x = close.x;
        move.y = close.y;
        TheScreen()->PushEvent(move);
      },
      [&] {
        std::vector<uint32_t> screen;
        TheScreen()->ComposeScreen(screen);
        highlight = screen[static_cast<size_t>(MenuItem(1).y) * 640 + static_cast<size_t>(menu.right - 4)];
        plain = screen[static_cast<size_t>(MenuItem(0).y) * 640 + static_cast<size_t>(menu.right - 4)];
        Click(MenuItem(1).x, MenuItem(1).y);
      },
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(result, IDCANCEL);
  // The menu hangs from the box's bottom-left corner.
  EXPECT_EQ(menu.left, corner.x);
  EXPECT_EQ(menu.top, corner.y);
  EXPECT_EQ(highlight, 0x000080u);  // the highlight's dark blue
  EXPECT_EQ(plain, 0xFFFFFFu);
  EXPECT_EQ(OpenSystemMenu(), 0);
}

TEST(SystemMenu, TheKeyboardOpensChoosesAndLeavesIt) {
  struct Case {
    const char* name;
    std::function<void()> choose;
    int result;
  };
  const Case cases[] = {
      {"Down and Return", [] { PressKey(VK_DOWN, 0); PressKey(VK_RETURN, '\r'); }, IDCANCEL},
      {"the letter C", [] { PressKey('C', 'c'); }, IDCANCEL},
      {"Alt+F4", [] {
         PressKey(VK_F4, 0, host::kModAlt);
       }, IDCANCEL},
      // Escape leaves the menu and only the menu: OK ends the dialog then.
      {"Escape", [] {
         PressKey(VK_ESCAPE, 0x1B);
         Later(50, [] {
           EXPECT_EQ(OpenSystemMenu(), 0);
           EXPECT_TRUE(IsWindow(box));
           PressKey(VK_RETURN, '\r');
         });
       }, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool open = false;
    const int result = RunBox({
        [] { AltSpace(); },
        [&] {
          open = OpenSystemMenu() != 0;
          c.choose();
        },
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(result, c.result);
  }
}

TEST(SystemMenu, APressBesideTheMenuLeavesItAndADoubleClickOnTheBoxCloses) {
  bool stillThere = false;
  int result = RunBox({
      [] { Click(SystemBox().x, SystemBox().y); },
      [] { Click(400, 400); },
      [&] {
        stillThere = IsWindow(box) && OpenSystemMenu() == 0;
        PressKey(VK_RETURN, '\r');
      },
  });
  EXPECT_TRUE(stillThere);
  EXPECT_EQ(result, IDOK);

  result = RunBox({
      [] {
        Click(SystemBox().x, SystemBox().y);
        Click(SystemBox().x, SystemBox().y);
      },
  });
  EXPECT_EQ(result, IDCANCEL);
}

TEST(SystemMenu, MoveMovesTheDialogWithTheArrowKeysEscapePutsItBack) {
  RECT before{}, moved{}, restored{};
  const int result = RunBox({
      [&] {
        GetWindowRect(box, &before);
        AltSpace();
      },
      [] { PressKey(VK_RETURN, '\r'); },  // Move is the item lit first
      [] {
        PressKey(VK_RIGHT, 0);
        PressKey(VK_RIGHT, 0);
        PressKey(VK_DOWN, 0);
        PressKey(VK_RETURN, '\r');
      },
      [&] {
        GetWindowRect(box, &moved);
        AltSpace();
        PressKey(VK_RETURN, '\r');
      },
      [] {
        PressKey(VK_LEFT, 0);
        PressKey(VK_UP, 0);
        PressKey(VK_ESCAPE, 0x1B);
      },
      [&] {
        GetWindowRect(box, &restored);
        PressKey(VK_ESCAPE, 0x1B);  // now the dialog's: Cancel
      },
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(moved.left, before.left + 2 * qor::user::kMoveStep);
  EXPECT_EQ(moved.top, before.top + qor::user::kMoveStep);
  EXPECT_EQ(moved.right - moved.left, before.right - before.left);
  EXPECT_EQ(restored.left, moved.left);
  EXPECT_EQ(restored.top, moved.top);
}

}  // namespace
}  // namespace qor::testing
