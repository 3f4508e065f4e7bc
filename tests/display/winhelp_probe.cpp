// SPDX-License-Identifier: MIT
// A small program of the layer that asks for help as the setup dialog does:
// a dialog whose "Help" button calls WinHelp for QORSCR.HLP, "Missing" for a
// help file that is nowhere, and Cancel ends it. It finds the help engine
// and the help file where the saver finds them, beside the saver's program.
#include "platform/kernel/testing.h"
#include "platform/entry/entry.h"
#include "platform/windows.h"

namespace {

constexpr int kHelpId = 106;
constexpr int kMissingId = 107;

BOOL ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  if (wParam == kHelpId) WinHelp(hwnd, "QORSCR.HLP", HELP_INDEX, 0);
  if (wParam == kMissingId) WinHelp(hwnd, "MISSING.HLP", HELP_INDEX, 0);
  if (wParam == IDCANCEL) EndDialog(hwnd, IDCANCEL);
  return TRUE;
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  qor::kernel::testing::SetModuleFileName(QORSCR_PATH);
  qor::user::DialogTemplate t;
  t.name = "PROBE";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.x = 10;
  t.y = 10;
  t.cx = 120;
  t.cy = 40;
  t.caption = "WinHelp Probe";
  t.pointSize = 8;
  t.faceName = "Helv";
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  t.items = {{"button", "&Help", kHelpId, button, 0, 4, 4, 34, 14},
             {"button", "&Missing", kMissingId, button, 0, 42, 4, 34, 14},
             {"button", "Cancel", IDCANCEL, button, 0, 80, 4, 34, 14}};
  return qor::user::DialogBoxIndirectParam(instance, t, 0, ProbeProc, 0) == IDCANCEL ? 0 : 1;
}

int main(int argc, char** argv) { return qor::entry::RunProgram(argc, argv); }
