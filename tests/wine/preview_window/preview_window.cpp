// SPDX-License-Identifier: MIT
// preview_window.exe: the little monitor of the display settings, for the
// Wine tests of `qorscr.scr /p HWND`. A plain Win32 program beside the saver,
// not part of it.
//
//   preview_window X Y WIDTH HEIGHT STOPFILE
//
// Shows a grey window of that size at that place, prints its handle as a
// decimal number on a line of its own, and destroys the window once the
// file STOPFILE exists (it looks every 20 ms); then it exits with 0. Each
// time another program disables or enables the window (a dialog modal to
// it), it prints "disabled" or "enabled" on a line; when a window of
// another program first becomes its child (a preview), "child".
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT_PTR kLookTimer = 1;

const char* stopFile = nullptr;

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: {
      static bool enabled = true;
      static bool child = false;
      if (!child && GetWindow(hwnd, GW_CHILD) != nullptr) {
        child = true;
        std::printf("child\n");
        std::fflush(stdout);
      }
      if (IsWindowEnabled(hwnd) != (enabled ? TRUE : FALSE)) {
        enabled = !enabled;
        std::printf("%s\n", enabled ? "enabled" : "disabled");
        std::fflush(stdout);
      }
      if (GetFileAttributesA(stopFile) != INVALID_FILE_ATTRIBUTES) DestroyWindow(hwnd);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: preview_window X Y WIDTH HEIGHT STOPFILE\n");
    return 2;
  }
  stopFile = argv[5];
  WNDCLASSW wc{};
  wc.lpfnWndProc = &Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = L"PreviewMonitor";
  if (!RegisterClassW(&wc)) return 1;
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"Preview", WS_POPUP | WS_VISIBLE,
                           std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                           std::atoi(argv[4]), nullptr, nullptr, wc.hInstance, nullptr);
  if (!window) return 1;
  std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
  std::fflush(stdout);
  SetTimer(window, kLookTimer, 20, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
