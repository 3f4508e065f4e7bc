// WinHelp without a help engine: this layer has none yet, so no request is
// taken and every call answers FALSE.
#include "platform/user/user.h"

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data) {
  (void)window;
  (void)helpFile;
  (void)command;
  (void)data;
  return FALSE;
}
