// SPDX-License-Identifier: MIT
// The dialog manager driven as a program drives it: a small template made
// in memory, run modally over an owner window, with input from the screen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/windows.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

using qor::user::DialogItemTemplate;
using qor::user::DialogTemplate;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// A label, a button that is no tab stop, then OK and Cancel.
DialogTemplate SmallTemplate() {
  DialogTemplate t;
  t.name = "SMALL";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.x = 10;
  t.y = 10;
  t.cx = 120;
  t.cy = 60;
  t.caption = "Small";
  t.pointSize = 8;
  t.faceName = "Helv";
  t.items = {
      DialogItemTemplate{"static", "&Label", -1, kChild | SS_LEFT, 0, 4, 4, 60, 10},
      DialogItemTemplate{"button", "&Plain", 100, kChild | BS_PUSHBUTTON, 0, 4, 20, 40, 14},
      DialogItemTemplate{"button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 4, 40,
                         40, 14},
      DialogItemTemplate{"button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0,
                         60, 40, 40, 14},
  };
  return t;
}

// What the dialog procedure saw, for the test to look at afterwards.
struct Seen {
  std::vector<UINT> messages;  // of the kinds below, in order
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  LPARAM initParam = 0;
  BOOL initAnswer = TRUE;
  int endWith = 0;  // EndDialog's result on the first WM_COMMAND; 0: the command id
};
Seen* seen = nullptr;

BOOL RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
    case WM_SETFONT:
      seen->messages.push_back(message);
      return FALSE;
    case WM_INITDIALOG:
      seen->messages.push_back(message);
      seen->initParam = lParam;
      return seen->initAnswer;
    case WM_COMMAND:
      seen->messages.push_back(message);
      seen->commands.emplace_back(wParam, lParam);
      EndDialog(hwnd, seen->endWith ? seen->endWith : static_cast<int>(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// An owner window whose timer keeps ticking while the dialog runs.
int ownerTicks = 0;
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    ++ownerTicks;
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeOwner() {
  WNDCLASS wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "TestOwner";
  RegisterClass(&wc);
  HWND owner = CreateWindow("TestOwner", "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 50, 50,
                            400, 300, 0, 0, 0, nullptr);
  SetActiveWindow(owner);
  return owner;
}

TEST(ModalDialog, DisablesItsOwnerLetsItsTimerTickAndReturnsEndDialogsResult) {
  Seen record;
  record.endWith = 42;
  seen = &record;
  int result = 0, ticksBefore = 0, ticksWhileOpen = 0;
  bool enabledWhileOpen = true, enabledAfter = false;
  HWND activeAfter = 0, owner = 0;
  RunOnScreen(640, 480, [&] {
    Deadline(5000);
    owner = MakeOwner();
    SetTimer(owner, 1, 20, nullptr);
    Later(300, [&] {
      enabledWhileOpen = IsWindowEnabled(owner);
      ticksWhileOpen = ownerTicks - ticksBefore;
      PressKey(VK_RETURN);
    });
    ticksBefore = ownerTicks;
    result = qor::user::DialogBoxIndirectParam(0, SmallTemplate(), owner, RecordingProc, 1234);
    enabledAfter = IsWindowEnabled(owner);
    activeAfter = GetActiveWindow();
    return 0;
  });
  seen = nullptr;
  EXPECT_EQ(result, 42);
  EXPECT_FALSE(enabledWhileOpen);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(activeAfter, owner);
  // 300 ms of a 20 ms timer: at least one tick every second 60 Hz frame.
  EXPECT_GE(ticksWhileOpen, 9);
  EXPECT_EQ(record.initParam, 1234);
  // The procedure sees the window's creation, then its font, then
  // WM_INITDIALOG, then the click of the default button.
  EXPECT_EQ(record.messages,
            (std::vector<UINT>{WM_CREATE, WM_SETFONT, WM_INITDIALOG, WM_COMMAND}));
}

struct RunResult {
  int result = 0;
  HWND focus = 0;
  HWND okButton = 0;
  std::vector<std::pair<WPARAM, LPARAM>> commands;
};

RunResult RunSmall(BOOL initAnswer, std::function<void(HWND dialog)> input) {
  Seen record;
  record.initAnswer = initAnswer;
  seen = &record;
  RunResult out;
  RunOnScreen(640, 480, [&] {
    Deadline(5000);
    HWND owner = MakeOwner();
    Later(100, [&] {
      HWND dialog = GetActiveWindow();
      out.focus = GetFocus();
      out.okButton = GetDlgItem(dialog, IDOK);
      input(dialog);
    });
    out.result = qor::user::DialogBoxIndirectParam(0, SmallTemplate(), owner, RecordingProc, 0);
    return 0;
  });
  out.commands = record.commands;
  seen = nullptr;
  return out;
}

TEST(ModalDialog, TheFocusStartsOnTheFirstTabStop) {
  const RunResult answered = RunSmall(TRUE, [](HWND) { PressKey(VK_RETURN); });
  EXPECT_EQ(answered.focus, answered.okButton);
  // A procedure that answers FALSE places the focus itself.
  const RunResult own = RunSmall(FALSE, [](HWND) { PressKey(VK_RETURN); });
  EXPECT_NE(own.focus, own.okButton);
}

TEST(ModalDialog, EscapeAndTheSystemMenusCloseGiveIdcancel) {
  const RunResult escape = RunSmall(TRUE, [](HWND) { PressKey(VK_ESCAPE); });
  EXPECT_EQ(escape.result, IDCANCEL);
  const RunResult close = RunSmall(TRUE, [](HWND dialog) {
    PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  EXPECT_EQ(close.result, IDCANCEL);
  const RunResult altF4 = RunSmall(TRUE, [](HWND) {
    host::InputEvent e;
    e.kind = host::EventKind::kKeyDown;
    e.virtualKey = VK_F4;
    e.modifiers = host::kModAlt;
    TheScreen()->PushEvent(e);
    e.kind = host::EventKind::kKeyUp;
    TheScreen()->PushEvent(e);
  });
  EXPECT_EQ(altF4.result, IDCANCEL);
  // Two clicks on the system menu box close it too.
  const RunResult box = RunSmall(TRUE, [](HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    Click(r.left + 8, r.top + 10);
    Click(r.left + 8, r.top + 10);
  });
  EXPECT_EQ(box.result, IDCANCEL);
  // They arrive as clicks of the Cancel button.
  ASSERT_EQ(close.commands.size(), 1u);
  EXPECT_EQ(close.commands[0].first, IDCANCEL);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(close.commands[0].second)), BN_CLICKED);
}

TEST(ModalDialog, EnterIsTheDefaultButtonAndAClickIsBnClicked) {
  const RunResult enter = RunSmall(TRUE, [](HWND) { PressKey(VK_RETURN); });
  ASSERT_EQ(enter.commands.size(), 1u);
  EXPECT_EQ(enter.commands[0].first, IDOK);
  EXPECT_EQ(enter.commands[0].second, MAKELPARAM(enter.okButton, BN_CLICKED));

  // The focused push button is the default one, thick outline and all.
  DWORD okType = 0, cancelType = 0;
  const RunResult tabbed = RunSmall(TRUE, [&](HWND dialog) {
    PressKey(VK_TAB);
    Later(50, [&, dialog] {
      okType = static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE)) & BS_TYPEMASK;
      cancelType = static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, IDCANCEL), GWL_STYLE)) & BS_TYPEMASK;
      PressKey(VK_RETURN);
    });
  });
  EXPECT_EQ(tabbed.result, IDCANCEL);
  EXPECT_EQ(okType, BS_PUSHBUTTON);
  EXPECT_EQ(cancelType, BS_DEFPUSHBUTTON);

  HWND cancel = 0;
  const RunResult click = RunSmall(TRUE, [&](HWND dialog) {
    cancel = GetDlgItem(dialog, IDCANCEL);
    const POINT p = CentreOf(cancel);
    // Pressed on Plain, released outside it: no click; then a click on Cancel.
    const POINT plain = CentreOf(GetDlgItem(dialog, 100));
    Drag(plain.x, plain.y, plain.x, plain.y + 60);
    Click(p.x, p.y);
  });
  ASSERT_EQ(click.commands.size(), 1u);
  EXPECT_EQ(click.commands[0].first, IDCANCEL);
  EXPECT_EQ(click.commands[0].second, MAKELPARAM(cancel, BN_CLICKED));
}

TEST(ModalDialog, TabArrowsAndMnemonicsMoveTheFocus) {
  // The controls in order: the label, Plain (no tab stop), OK, Cancel.
  std::vector<int> focus;
  auto note = [&] { focus.push_back(GetDlgCtrlID(GetFocus())); };
  auto shiftTab = [] {
    host::InputEvent shift;
    shift.kind = host::EventKind::kKeyDown;
    shift.virtualKey = VK_SHIFT;
    TheScreen()->PushEvent(shift);
    PressKey(VK_TAB);
    shift.kind = host::EventKind::kKeyUp;
    TheScreen()->PushEvent(shift);
  };
  const RunResult run = RunSmall(TRUE, [&](HWND) {
    note();
    PressKey(VK_TAB);
    Later(50, [&] {
      note();
      PressKey(VK_TAB);
      Later(50, [&] {
        note();
        shiftTab();
        Later(50, [&] {
          note();
          PressKey(VK_RIGHT);
          PressKey(VK_RIGHT);
          Later(50, [&] {
            note();
            PressKey(VK_LEFT);
            PressKey(VK_RIGHT);
            PressKey(VK_RIGHT);
            Later(50, [&] {
              note();
              // The mnemonic of "&Plain", typed where a button has the focus.
              PressKey('P', 'p');
            });
          });
        });
      });
    });
  });
  // Tab skips Plain; the arrows go round the one group, past the label:
  // Cancel, Plain, OK; then OK, Plain, OK, Cancel.
  EXPECT_EQ(focus, (std::vector<int>{IDOK, IDCANCEL, IDOK, IDCANCEL, IDOK, IDCANCEL}));
  EXPECT_EQ(run.result, 100);
}

TEST(ModelessDialog, ItemsTextsAndNumbers) {
  RunOnScreen(640, 480, [] {
    HWND dialog = qor::user::CreateDialogIndirectParam(0, SmallTemplate(), 0, nullptr, 0);
    EXPECT_NE(dialog, 0);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(GetDlgItem(dialog, 999), 0);
    char text[8];
    EXPECT_EQ(GetDlgItemText(dialog, IDCANCEL, text, sizeof text), 6);
    EXPECT_STREQ(text, "Cancel");
    EXPECT_EQ(GetDlgItemText(dialog, IDCANCEL, text, 4), 3);
    EXPECT_STREQ(text, "Can");
    struct IntCase {
      const char* text;
      BOOL isSigned;
      UINT value;
      BOOL translated;
    };
    const IntCase cases[] = {{"123", FALSE, 123, TRUE},   {" -5", TRUE, 0xFFFB, TRUE},
                             {"-5", FALSE, 0, FALSE},     {"65535", FALSE, 65535, TRUE},
                             {"32768", TRUE, 0, FALSE},   {"12a", FALSE, 0, FALSE},
                             {"", FALSE, 0, FALSE},
                             {"                                42", FALSE, 42, TRUE},
                             {"0000000000000000000000000000000007x", FALSE, 0, FALSE}};
    for (const IntCase& c : cases) {
      SetDlgItemText(dialog, 100, c.text);
      BOOL translated = 2;
      EXPECT_EQ(GetDlgItemInt(dialog, 100, &translated, c.isSigned), c.value) << c.text;
      EXPECT_EQ(translated, c.translated) << c.text;
    }
    HWND ok = GetDlgItem(dialog, IDOK), cancel = GetDlgItem(dialog, IDCANCEL);
    HWND plain = GetDlgItem(dialog, 100);
    EXPECT_EQ(GetNextDlgTabItem(dialog, ok, FALSE), cancel);
    EXPECT_EQ(GetNextDlgTabItem(dialog, cancel, FALSE), ok);
    EXPECT_EQ(GetNextDlgTabItem(dialog, ok, TRUE), cancel);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, cancel, FALSE), plain);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, plain, TRUE), cancel);
    SetDlgItemInt(dialog, 100, static_cast<UINT>(-7), TRUE);
    EXPECT_EQ(GetDlgItemText(dialog, 100, text, sizeof text), 2);
    EXPECT_STREQ(text, "-7");
    // Dialog units of the 8-point dialog font: 7 x 13 base units, bold 8 x 13.
    RECT r{4, 8, 44, 22};
    MapDialogRect(dialog, &r);
    const LONG base = GetDialogBaseUnits();
    EXPECT_EQ(LOWORD(static_cast<DWORD>(base)), 10);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(base)), 16);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{8, 13, 88, 36}));
    DestroyWindow(dialog);
    return 0;
  });
}

// A dialog of a class of the program's own, whose procedure never hands a
// message to DefDlgProc, leaves nothing of itself behind when it goes: the
// window that gets its handle next is no dialog, and maps dialog units
// with the system font's.
TEST(ModelessDialog, WhatTheDialogManagerKeepsGoesWithTheWindow) {
  RunOnScreen(640, 480, [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "OwnDialog";
    RegisterClass(&wc);
    DialogTemplate t = SmallTemplate();
    t.className = "OwnDialog";
    const HWND dialog = qor::user::CreateDialogIndirectParam(0, t, 0, nullptr, 0);
    EXPECT_NE(dialog, 0);
    RECT r{4, 8, 44, 22};
    MapDialogRect(dialog, &r);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{8, 13, 88, 36}));
    DestroyWindow(dialog);
    // Handles come round again once all the others were given out.
    HWND again = 0;
    for (int i = 0; i < 0x2000 && !again; ++i) {
      const HWND w = CreateWindow("OwnDialog", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
      if (w == dialog) {
        again = w;
      } else {
        DestroyWindow(w);
      }
    }
    EXPECT_EQ(again, dialog);
    RECT s{4, 8, 44, 22};
    MapDialogRect(again, &s);
    EXPECT_EQ((std::vector<int>{s.left, s.top, s.right, s.bottom}),
              (std::vector<int>{10, 16, 110, 44}));
    return 0;
  });
}

TEST(DialogFromResources, TheModulesAboutBoxRunsAndAnUnknownNameFails) {
  int result = 0, missing = 0;
  RunOnScreen(640, 480, [&] {
    Deadline(5000);
    Later(100, [] { PressKey(VK_RETURN); });
    result = DialogBox(0, "ABOUT", 0, [](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> BOOL {
      if (message == WM_INITDIALOG) return TRUE;
      if (message == WM_COMMAND) {
        EndDialog(hwnd, wParam);
        return TRUE;
      }
      return FALSE;
    });
    missing = DialogBox(0, "NOSUCH", 0, nullptr);
    return 0;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(missing, -1);
}

}  // namespace
}  // namespace qor::testing
