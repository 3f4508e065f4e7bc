// SPDX-License-Identifier: MIT
// One morph frame of the fractal window (AnimationStep: the weights, every
// point interpolated, erased at its old place and set at its new one with
// SetPixel on one window DC, and the copy; then the frame presented, as the
// message loop does) against a bare loop of the same work: the same
// interpolation, the same stores into a screen of pixels for the points
// that are on it, the same copy, and nothing else.
//
// Both morph between the same two pictures of one seed, step for step,
// round after round in turn; "ratio" is the median of the rounds' frame /
// bare loop ratios (see interleaved_ratio.h). Arguments: points, then the
// screen's width (480, 1080 and 2160 lines high).
// Run: build/bench/morph_frame_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_frame.h"
#include "bench/bench_profile.h"
#include "bench/interleaved_ratio.h"
#include "platform/entry/entry.h"
#include "platform/windows.h"
#include "saver/fractal_window.h"
#include "saver/morph_interpolation.h"
#include "tools/qorfract/render_screen.h"

namespace {

constexpr uint32_t kSeed = 1;
constexpr int kRounds = 41;

benchmark::State* g_state = nullptr;

// The render's screen for its seeded clock, presenting as the plain
// headless host does (the render's own record of changes is not part of a
// frame), and knowing the saver's surface: every frame is presented, as
// the message loop presents it before it yields.
class FrameScreen : public qor::tools::RenderScreen {
 public:
  using RenderScreen::RenderScreen;
  qor::host::Surface* CreateSurface(const qor::host::SurfaceOptions& options, int x, int y,
                                    int width, int height) override {
    last = RenderScreen::CreateSurface(options, x, y, width, height);
    return last;
  }
  void Present(qor::host::Surface* surface) override { HeadlessHost::Present(surface); }
  qor::host::Surface* last = nullptr;
};
FrameScreen* g_screen = nullptr;

// The program's entry: a created saver window between its first and second
// pictures, and the bare loop on copies of its buffers.
int PASCAL RatioEntry(HINSTANCE, HINSTANCE, LPSTR, int) {
  benchmark::State& state = *g_state;
  auto window = qor::bench::SaverBeforeSecondMorph();
  const int width = static_cast<int>(state.range(1));
  qor::bench::BareFrame bare(*window, width, window->screenHeight);

  // A round of about a millisecond or more for the subject.
  const int repeat = std::max(4, 200000 / window->maxPoints);
  qor::bench::InterleavedRatio ratio;
  auto frame = [&] {
    if (window->morphStep < 1 || window->morphStep >= window->morphSteps) window->morphStep = 1;
    window->AnimationStep();
    g_screen->Present(g_screen->last);
  };
  for (auto _ : state) {
    state.SetIterationTime(ratio.Round(repeat, frame, [&] { bare.Step(); }));
  }
  state.counters["ratio"] = ratio.MedianRatio();
  state.counters["frame_us"] = ratio.SubjectMicros();
  state.counters["bare_us"] = ratio.ReferenceMicros();
  return 0;
}

int HeightFor(int64_t width) { return width == 640 ? 480 : width == 1920 ? 1080 : 2160; }

void BM_MorphFrameAgainstBareLoop(benchmark::State& state) {
  qor::bench::BenchProfile profile(static_cast<int>(state.range(0)), "Random Color=0\n");
  g_state = &state;
  const int width = static_cast<int>(state.range(1));
  auto screen =
      std::make_unique<FrameScreen>(qor::host::ScreenInfo{width, HeightFor(width), 1, 1}, kSeed);
  g_screen = screen.get();
  qor::entry::RunEntryWithHost(RatioEntry, std::move(screen), {});
  g_state = nullptr;
}
BENCHMARK(BM_MorphFrameAgainstBareLoop)
    ->ArgNames({"points", "width"})
    ->ArgsProduct({{1000, 4000, 16383}, {640, 1920, 3840}})
    ->Iterations(kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
