// SPDX-License-Identifier: MIT
// Speed of the layer's hot paths: SetPixel (a saver frame is two calls per
// point, up to 32766 calls) and an empty PeekMessage (one headless frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/host/headless/host.h"
#include "platform/kernel/program_run.h"
#include "platform/windows.h"

namespace {

LRESULT Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Screen {
  Screen() {
    qor::host::InstallHost(
        std::make_unique<qor::host::HeadlessHost>(qor::host::ScreenInfo{1920, 1080, 1, 1}));
    run = std::make_unique<qor::kernel::ProgramRun>();
    WNDCLASS wc{};
    wc.lpfnWndProc = &Plain;
    wc.hbrBackground = GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "Bench";
    RegisterClass(&wc);
    hwnd = CreateWindowEx(WS_EX_TOPMOST, "Bench", "", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, 0,
                          0, 0, nullptr);
  }
  ~Screen() {
    run.reset();
    qor::host::InstallHost(nullptr);
  }
  std::unique_ptr<qor::kernel::ProgramRun> run;
  HWND hwnd = 0;
};

// One saver frame's worth of pixels: 16383 points, each erased at its old
// place and set at its new one, from point buffers as the saver keeps them.
void BM_SetPixelFrame(benchmark::State& state) {
  Screen screen;
  HDC dc = GetWindowDC(screen.hwnd);
  std::vector<POINT> from(16383), to(16383);
  uint32_t seed = 12345;
  for (size_t i = 0; i < from.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    from[i] = POINT{static_cast<int16_t>((seed >> 8) % 1920), static_cast<int16_t>((seed >> 20) % 1080)};
    to[i] = POINT{static_cast<int16_t>((from[i].x + 7) % 1920), from[i].y};
  }
  for (auto _ : state) {
    for (size_t i = 0; i < from.size(); ++i) {
      SetPixel(dc, from[i].x, from[i].y, 0);
      SetPixel(dc, to[i].x, to[i].y, RGB(255, 255, 0));
    }
  }
  state.SetItemsProcessed(state.iterations() * 32766);
  ReleaseDC(screen.hwnd, dc);
}
BENCHMARK(BM_SetPixelFrame);

// An idle turn of the loop: nothing pending, present, one virtual frame.
void BM_EmptyPeekMessage(benchmark::State& state) {
  Screen screen;
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) DispatchMessage(&m);
  for (auto _ : state) benchmark::DoNotOptimize(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}
BENCHMARK(BM_EmptyPeekMessage);

}  // namespace
