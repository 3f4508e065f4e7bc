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

// The frame as a plain loop over plain arrays: what the saver's frame
// costs without the layer in between.
class BareFrame {
 public:
  BareFrame(const qor::saver::FractalWindow& saver, int width, int height)
      : start_(saver.morphStart), target_(saver.morphTarget), current_(saver.currentFrame),
        shown_(saver.lastDrawn), count_(saver.maxPoints), steps_(saver.morphSteps),
        step_(saver.morphStep), width_(width), height_(height),
        colour_(static_cast<uint32_t>(GetRValue(saver.drawingColor)) << 16 |
                static_cast<uint32_t>(GetGValue(saver.drawingColor)) << 8 |
                GetBValue(saver.drawingColor)),
        screen_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

  void Step() {
    if (step_ < 1 || step_ >= steps_) step_ = 1;
    qor::saver::InterpolateFrame(start_, target_, current_, count_,
                                 qor::saver::ComputeMorphWeights(steps_, step_));
    const qor::engine::ScreenPoint* from = shown_.points.data();
    const qor::engine::ScreenPoint* to = current_.points.data();
    uint32_t* pixels = screen_.data();
    for (int i = 0; i < count_; ++i) {
      if (OnScreen(from[i])) pixels[Offset(from[i])] = 0;
      if (OnScreen(to[i])) pixels[Offset(to[i])] = colour_;
    }
    shown_.points = current_.points;
    ++step_;
    benchmark::DoNotOptimize(screen_.data());
  }

 private:
  bool OnScreen(qor::engine::ScreenPoint p) const {
    return static_cast<unsigned>(p.x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(p.y) < static_cast<unsigned>(height_);
  }
  size_t Offset(qor::engine::ScreenPoint p) const {
    return static_cast<size_t>(p.y) * static_cast<size_t>(width_) + static_cast<size_t>(p.x);
  }

  qor::engine::PointBuffer start_, target_, current_, shown_;
  int count_;
  int16_t steps_;
  int16_t step_;
  int width_;
  int height_;
  uint32_t colour_;
  std::vector<uint32_t> screen_;
};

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
  auto window = std::make_unique<qor::saver::FractalWindow>(nullptr, "ScreenSaver");
  window->Create();
  ShowWindow(window->hwnd, SW_SHOW);
  // As at the end of the first morph: the first picture is the start of
  // the next, which the timer computes.
  window->morphStart = window->morphTarget;
  window->morphStep = -1;
  qor::objects::Message tick;
  tick.message = WM_TIMER;
  window->WMTimer(tick);
  const int width = static_cast<int>(state.range(1));
  BareFrame bare(*window, width, window->screenHeight);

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
