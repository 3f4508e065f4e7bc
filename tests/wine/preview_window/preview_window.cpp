// preview_window.exe: the little monitor of the display settings, for the
// Wine tests of `qorscr.scr /p HWND`. A plain Win32 program beside the saver,
// not part of it.
//
//   preview_window X Y WIDTH HEIGHT
//
// Shows a grey window of that size at that place, prints its handle as a
// decimal number on a line of its own, and destroys the window when a line
// arrives on standard input (or the input ends); then it exits with 0.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT kCloseNow = WM_APP + 1;

HWND window = nullptr;

DWORD WINAPI WaitForInput(void*) {
  char line[64];
  std::fgets(line, sizeof line, stdin);
  PostMessageW(window, kCloseNow, 0, 0);
  return 0;
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kCloseNow:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: preview_window X Y WIDTH HEIGHT\n");
    return 2;
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = &Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = L"PreviewMonitor";
  if (!RegisterClassW(&wc)) return 1;
  window = CreateWindowExW(0, wc.lpszClassName, L"Preview", WS_POPUP | WS_VISIBLE,
                           std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                           std::atoi(argv[4]), nullptr, nullptr, wc.hInstance, nullptr);
  if (!window) return 1;
  std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
  std::fflush(stdout);
  CreateThread(nullptr, 0, &WaitForInput, nullptr, 0, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
