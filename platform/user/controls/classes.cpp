// SPDX-License-Identifier: MIT
// The system's window classes, one descriptor each, and their
// registration. Every program run starts with a fresh class table, so the
// registration runs again in each.
#include "platform/user/controls/classes.h"

#include "platform/user/controls/controls.h"
#include "platform/user/dialogs/dialogs.h"

namespace qor::user {
namespace {

struct ClassDescriptor {
  const char* name;
  UINT style;
  WNDPROC procedure;
  int extraBytes;
  LPCSTR cursor;  // a built-in cursor (IDC_*)
  HBRUSH brush;   // the background; 0: the window erases its own
};

const ClassDescriptor kSystemClasses[] = {
    {"static", 0, StaticProc, 4, IDC_ARROW, 0},
    {"button", CS_DBLCLKS, ButtonProc, 4, IDC_ARROW, 0},
    {"edit", CS_DBLCLKS, EditProc, 0, IDC_IBEAM, 0},
    {"combobox", CS_DBLCLKS, ComboProc, 0, IDC_ARROW, 0},
    {kComboListClass, CS_SAVEBITS, ComboListProc, 0, IDC_ARROW, 0},
    {"scrollbar", CS_DBLCLKS, ScrollBarProc, 0, IDC_ARROW, 0},
    // The dialog class: its procedure is the dialog manager's own.
    {kDialogClassName, CS_SAVEBITS, DefDlgProc, 0, IDC_ARROW, 0},
};

}  // namespace

void RegisterSystemClasses() {
  for (const ClassDescriptor& d : kSystemClasses) {
    WNDCLASS existing;
    if (GetClassInfo(0, d.name, &existing)) continue;
    WNDCLASS wc{};
    wc.style = d.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = d.procedure;
    wc.cbWndExtra = d.extraBytes;
    wc.hCursor = LoadCursor(0, d.cursor);
    wc.hbrBackground = d.brush;
    wc.lpszClassName = d.name;
    RegisterClass(&wc);
  }
}

}  // namespace qor::user
