// SPDX-License-Identifier: MIT
// Speed of text: a dialog's label drawn with DrawText (word-wrapped, with
// a mnemonic) into a window's surface, and the whole setup dialog created,
// painted and destroyed. Glyphs come from the cache after the first call.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/host/headless/host.h"
#include "platform/entry/entry.h"
#include "platform/windows.h"

namespace {

// Both benchmarks run their timing loop inside a program entry, on a headless 640x480 host that
// Run makes for each call. An entry's parameters have no place for the benchmark state, so Run
// passes it through this pointer, which is set only while the entry runs; an entry called any
// other way would dereference null.
benchmark::State* current = nullptr;

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

int DrawLabels(HINSTANCE, HINSTANCE, LPSTR, int) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "BenchCanvas";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("BenchCanvas", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, 0, 0, 0, nullptr);
  HDC dc = GetDC(hwnd);
  HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const char* text =
      "The screen saver you are using is password protected.  You must type in the screen "
      "saver password to turn off the &screen saver.";
  for (auto _ : *current) {
    RECT r{0, 0, 240, 200};
    // With -1 the length is found from the terminating zero, and without DT_NOPREFIX the & marks
    // the mnemonic, so both are part of the measured time.
    benchmark::DoNotOptimize(DrawText(dc, text, -1, &r, DT_LEFT | DT_WORDBREAK));
  }
  ReleaseDC(hwnd, dc);
  // The font is still selected into the DC, so the DC is released first.
  DeleteObject(font);
  return 0;
}

int MakeSetupDialogs(HINSTANCE, HINSTANCE, LPSTR, int) {
  for (auto _ : *current) {
    HWND dialog = CreateDialog(0, "SETUP", 0, nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    // UpdateWindow paints just the window it is given, and no message loop runs here, so each
    // child control needs its own call to be painted before the dialog is destroyed.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) UpdateWindow(c);
    DestroyWindow(dialog);
  }
  return 0;
}

void Run(benchmark::State& state, qor::entry::ProgramMain entry) {
  current = &state;
  qor::entry::RunEntryWithHost(
      entry, std::make_unique<qor::host::HeadlessHost>(qor::host::ScreenInfo{640, 480, 1, 1}), {});
  current = nullptr;
}

void BM_DrawTextWrappedLabel(benchmark::State& state) { Run(state, DrawLabels); }
void BM_SetupDialogCreatePaintDestroy(benchmark::State& state) { Run(state, MakeSetupDialogs); }

BENCHMARK(BM_DrawTextWrappedLabel);
BENCHMARK(BM_SetupDialogCreatePaintDestroy);

}  // namespace
