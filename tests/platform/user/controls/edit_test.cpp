// The single-line edit field inside the module's unlock prompt: typing,
// password marks, the width limit, selection and deletion.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace qor::testing
