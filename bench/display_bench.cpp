// SPDX-License-Identifier: MIT
// The fractal window's frame: interpolation, both SetPixel calls per point
// and the copy, on a 1920x1080 headless screen; and a whole first morph of
// the saver including presentation.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_profile.h"
#include "saver/fractal_window.h"
#include "tools/qorfract/render_screen.h"
#include "tools/qorfract/render_session.h"
#include "platform/host/headless/host.h"
#include "platform/entry/entry.h"
#include "platform/windows.h"

namespace {

constexpr qor::host::ScreenInfo kFullHd{1920, 1080, 1, 1};
// Both benchmarks draw the pictures of one seed.
constexpr uint32_t kSeed = 1;

benchmark::State* g_state = nullptr;

// The program's entry for the frame benchmark: a created saver window,
// mid-morph between two pictures, one AnimationStep per iteration.
int PASCAL FrameEntry(HINSTANCE, HINSTANCE, LPSTR, int) {
  auto window = std::make_unique<qor::saver::FractalWindow>(nullptr, "ScreenSaver");
  window->Create();
  ShowWindow(window->hwnd, SW_SHOW);
  qor::objects::Message tick;
  tick.message = WM_TIMER;
  window->morphStep = -1;
  window->WMTimer(tick);  // a second picture to morph towards
  for (auto _ : *g_state) {
    if (window->morphStep < 1 || window->morphStep >= window->morphSteps) window->morphStep = 1;
    window->AnimationStep();
  }
  g_state->SetItemsProcessed(g_state->iterations() * window->maxPoints);
  return 0;
}

void BM_AnimationStep(benchmark::State& state) {
  qor::bench::BenchProfile profile(static_cast<int>(state.range(0)));
  g_state = &state;
  qor::entry::RunEntryWithHost(FrameEntry,
                                std::make_unique<qor::tools::RenderScreen>(kFullHd, kSeed), {});
  g_state = nullptr;
}
BENCHMARK(BM_AnimationStep)->Arg(1000)->Arg(16383)->Unit(benchmark::kMicrosecond);

// One run of the saver from start to the end of its first morph of 250
// steps: construction and the first attractor, the 251 frames of the morph
// each presented by the headless host, and the close. "frames" counts the
// frames of the virtual clock, the black one before the first step included.
void BM_FirstMorph(benchmark::State& state) {
  qor::bench::BenchProfile profile(static_cast<int>(state.range(0)));
  qor::tools::RenderRequest request;
  request.screen = kFullHd;
  request.seed = kSeed;
  qor::tools::RenderOutcome outcome;
  std::string error;
  for (auto _ : state) {
    if (qor::tools::RunRender(request, &outcome, &error) != 0) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.counters["frames"] = outcome.framesRecorded;
  state.counters["per_frame_us"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * outcome.framesRecorded,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FirstMorph)->Arg(1000)->Arg(16383)->Unit(benchmark::kMillisecond);

}  // namespace
