// SPDX-License-Identifier: MIT
// A morph frame as a plain loop over plain arrays: what the saver's frame
// costs without the layer in between. The same interpolation as
// AnimationStep, the same stores into a screen of pixels for the points
// that are on it, the same copy, and nothing else.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/bench_profile.h"
#include "platform/entry/entry.h"
#include "platform/windows.h"
#include "saver/fractal_window.h"
#include "saver/morph_interpolation.h"
#include "tools/qorfract/render_screen.h"

namespace qor::bench {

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

// A created saver window between its first and second pictures, as at the
// end of its first morph: the first picture is the start of the next, which
// the timer has computed. Inside a program's entry.
inline std::unique_ptr<qor::saver::FractalWindow> SaverBeforeSecondMorph() {
  auto window = std::make_unique<qor::saver::FractalWindow>(nullptr, "ScreenSaver");
  window->Create();
  ShowWindow(window->hwnd, SW_SHOW);
  window->morphStart = window->morphTarget;
  window->morphStep = -1;
  qor::objects::Message tick;
  tick.message = WM_TIMER;
  window->WMTimer(tick);
  return window;
}

namespace bare_frame_detail {
inline std::unique_ptr<BareFrame> g_made;
inline int g_width = 0;

inline int PASCAL MakeEntry(HINSTANCE, HINSTANCE, LPSTR, int) {
  const auto window = SaverBeforeSecondMorph();
  g_made = std::make_unique<BareFrame>(*window, g_width, window->screenHeight);
  return 0;
}
}  // namespace bare_frame_detail

// The bare frame of the saver's morph between its first two pictures of
// `seed`, with `points` points, on a width x height screen (headless).
inline std::unique_ptr<BareFrame> MakeBareFrame(int points, int width, int height,
                                                uint32_t seed = 1) {
  BenchProfile profile(points, "Random Color=0\n");
  bare_frame_detail::g_width = width;
  qor::entry::RunEntryWithHost(
      bare_frame_detail::MakeEntry,
      std::make_unique<qor::tools::RenderScreen>(qor::host::ScreenInfo{width, height, 1, 1},
                                                 seed),
      {});
  return std::move(bare_frame_detail::g_made);
}

}  // namespace qor::bench
