// SPDX-License-Identifier: MIT
// The single-line edit field inside the module's unlock prompt: typing,
// password marks, the width limit, selection and deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

void Type(const std::string& text) {
  for (char c : text) {
    const auto upper = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(c)));
    PressKey(upper, static_cast<uint8_t>(c));
  }
}

BOOL EndOnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
    EndDialog(hwnd, wParam);
    return TRUE;
  }
  return FALSE;
}

struct PromptRun {
  int result = 0;
  bool focusOnField = false;
  std::string typed;
  std::string afterEdits;
  DWORD selection = 0;
  int accepted = 0;
  int fits = 0;
};

// The unlock prompt (TYPEPWD): its password field 107 is the first tab stop.
PromptRun RunPrompt() {
  PromptRun run;
  RunOnScreen(640, 480, [&] {
    Deadline(10000);
    Later(100, [&] {
      HWND dialog = GetActiveWindow();
      HWND field = GetDlgItem(dialog, 107);
      run.focusOnField = GetFocus() == field;
      Type("Abc");
      // Looked at once the keys above have been handled.
      Later(100, [&, dialog, field] {
        char text[65];
        GetDlgItemText(dialog, 107, text, sizeof text);
        run.typed = text;
        // Left, Delete removes the "c"; Backspace the "b".
        PressKey(VK_LEFT);
        PressKey(VK_DELETE);
        PressKey(VK_BACK, '\b');
        Later(100, [&, dialog, field] {
          char rest[65];
          GetDlgItemText(dialog, 107, rest, sizeof rest);
          run.afterEdits = rest;
          // The whole text selected the way the dialogs ask for it.
          SendMessage(field, EM_SETSEL, 0, 0x00007FFF);
          run.selection = static_cast<DWORD>(SendMessage(field, EM_GETSEL, 0, 0));
          // Far more than the field's width holds.
          Type(std::string(60, 'x'));
          Later(300, [&, dialog, field] {
            run.accepted = GetWindowTextLength(field);
            HDC dc = GetDC(field);
            SelectObject(dc, static_cast<HFONT>(SendMessage(field, WM_GETFONT, 0, 0)));
            SIZE mark;
            GetTextExtentPoint(dc, "*", 1, &mark);
            ReleaseDC(field, dc);
            RECT area;
            SendMessage(field, EM_GETRECT, 0, user::PointerParam(&area).lParam());
            run.fits = (area.right - area.left) / mark.cx;
            PressKey(VK_RETURN);
          });
        });
      });
    });
    run.result = DialogBox(0, "TYPEPWD", 0, EndOnCommand);
    return 0;
  });
  return run;
}

TEST(EditField, TypingEditingSelectingAndTheWidthLimit) {
  const PromptRun run = RunPrompt();
  EXPECT_TRUE(run.focusOnField);
  EXPECT_EQ(run.typed, "Abc");
  EXPECT_EQ(run.afterEdits, "A");
  EXPECT_EQ(run.selection, static_cast<DWORD>(MAKELONG(0, 1)));
  // The x's replaced the selection; only as many marks as fit were taken.
  EXPECT_GT(run.fits, 10);
  EXPECT_EQ(run.accepted, run.fits);
  // Enter in the field is the default button, OK.
  EXPECT_EQ(run.result, IDOK);
}

// A key pressed and released with Shift held.
void PressShifted(uint16_t virtualKey) {
  host::InputEvent e;
  e.kind = host::EventKind::kKeyDown;
  e.virtualKey = virtualKey;
  e.modifiers = host::kModShift;
  TheScreen()->PushEvent(e);
  e.kind = host::EventKind::kKeyUp;
  TheScreen()->PushEvent(e);
}

struct SelectionRun {
  DWORD set = 0;      // EM_GETSEL after the EM_SETSELs
  DWORD shifted = 0;  // EM_GETSEL after Shift+Right
};

// The prompt's field holding "Abcd" gets the EM_SETSELs of `lParams`, one
// after another; then Shift+Right moves the caret end of the selection.
SelectionRun RunSelection(std::vector<LPARAM> lParams) {
  SelectionRun run;
  RunOnScreen(640, 480, [&] {
    Deadline(10000);
    Later(100, [&] {
      HWND field = GetDlgItem(GetActiveWindow(), 107);
      SetWindowText(field, "Abcd");
      for (LPARAM lParam : lParams) SendMessage(field, EM_SETSEL, 0, lParam);
      run.set = static_cast<DWORD>(SendMessage(field, EM_GETSEL, 0, 0));
      PressShifted(VK_RIGHT);
      Later(100, [&, field] {
        run.shifted = static_cast<DWORD>(SendMessage(field, EM_GETSEL, 0, 0));
        PressKey(VK_ESCAPE);
      });
    });
    DialogBox(0, "TYPEPWD", 0, EndOnCommand);
    return 0;
  });
  return run;
}

TEST(EditField, SetSelectionAnchorsAtTheStartAndPutsTheCaretAtTheEnd) {
  struct Case {
    const char* name;
    std::vector<LPARAM> lParams;
    DWORD set;      // the selection, lower position first
    DWORD shifted;  // after Shift+Right from the caret
  };
  const Case cases[] = {
      // The setup dialog's call for a refused number: start 32767, end 0.
      {"start past the end, end 0", {0x00007FFF}, MAKELONG(0, 4), MAKELONG(1, 4)},
      {"start 0, end past the end", {MAKELPARAM(0, 0x7FFF)}, MAKELONG(0, 4), MAKELONG(0, 4)},
      {"start 0, end -1", {MAKELPARAM(0, 0xFFFF)}, MAKELONG(0, 4), MAKELONG(0, 4)},
      {"start 3, end 1", {MAKELPARAM(3, 1)}, MAKELONG(1, 3), MAKELONG(2, 3)},
      // A start of -1 takes the selection away; the caret stays.
      {"start -1 after 1 to 3", {MAKELPARAM(1, 3), MAKELPARAM(0xFFFF, 0)}, MAKELONG(3, 3),
       MAKELONG(3, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SelectionRun run = RunSelection(c.lParams);
    EXPECT_EQ(run.set, c.set);
    EXPECT_EQ(run.shifted, c.shifted);
  }
}

}  // namespace
}  // namespace qor::testing
