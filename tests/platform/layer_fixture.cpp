// SPDX-License-Identifier: MIT
#include "tests/platform/layer_fixture.h"

#include <algorithm>

namespace qor::testing {

// Gives each test a newly built layer and a window class whose procedure appends what it receives
// to one process-wide log. SetUp builds the layer first, because the host pointer comes from it,
// then empties the log so that a test sees only its own messages. Tests make windows with
// MakeWindow, run Drain and read the log back through MessagesOf.
std::vector<Heard>& Log() {
  static std::vector<Heard> log;
  return log;
}

std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& wanted) {
  std::vector<UINT> out;
  for (const Heard& h : Log()) {
    if (h.hwnd == hwnd && std::find(wanted.begin(), wanted.end(), h.message) != wanted.end()) {
      out.push_back(h.message);
    }
  }
  return out;
}

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the default handling, so messages that DefWindowProc sends in turn come after
  // the one that caused them.
  Log().push_back({hwnd, message, wParam, lParam});
  return DefWindowProc(hwnd, message, wParam, lParam);
}

std::unique_ptr<qor::host::HeadlessHost> LayerTest::MakeHost() { return HeadlessScreen(); }

void LayerTest::SetUp() {
  layer_.emplace(MakeHost());
  host = &layer_->Screen();
  Log().clear();
  WNDCLASS wc{};
  wc.lpfnWndProc = &RecordingProc;
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "Rec";
  ASSERT_NE(RegisterClass(&wc), 0);
}

void LayerTest::TearDown() { layer_.reset(); }

HWND LayerTest::MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent, DWORD exStyle,
                           HMENU id) {
  return CreateWindowEx(exStyle, "Rec", "", style, x, y, w, h, parent, id,
                        GetModuleHandle(nullptr), nullptr);
}

void LayerTest::Drain() {
  MSG m;
  // Handlers may post more messages while this runs; the loop takes those too and ends when the
  // queue is empty.
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

}  // namespace qor::testing
