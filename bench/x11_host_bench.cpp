// SPDX-License-Identifier: MIT
// The X11 host's frame cost on a private Xvfb at 1920 x 1080: a morph
// frame of 16383 points (32766 scattered pixels: each point erased at its
// old place and set at its new one, all inside the picture's box), sent at
// the display's pace of 60 frames a second, and a resting picture; then the
// real saver, run in this process on the X11 host, with 16383 points
// morphing and at rest. The counters give the CPU of this process and of
// the X server per frame (or per second at rest), from
// CLOCK_PROCESS_CPUTIME_ID and the server's /proc/<pid>/schedstat.
// Run: build/bench/x11_host_bench
#include <benchmark/benchmark.h>

#ifdef QOR_HAVE_X11
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bare_frame.h"
#include "bench/interleaved_ratio.h"
#include "bench/private_xvfb.h"
#include "platform/host/host.h"
#include "platform/host/x11/host.h"
#include "platform/entry/entry.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPoints = 16383;
constexpr int kFrames = 300;  // five seconds at 60 frames a second

using Server = qor::bench::PrivateXvfb;
using qor::bench::ProcessCpuSeconds;
using qor::bench::WallSeconds;

// The server of the benchmarks at 1920 x 1080.
Server& TheServer() {
  static Server server;
  static bool started = server.Start(kWidth, kHeight);
  (void)started;
  return server;
}

// One at 3840 x 2160, for the frames of a 4K screen.
Server& The4KServer() {
  static Server server;
  static bool started = server.Start(3840, 2160);
  (void)started;
  return server;
}

double ServerRunSeconds(pid_t pid) { return qor::bench::RunSecondsOf(pid); }

std::unique_ptr<qor::host::Host> MakeHost(benchmark::State& state, bool shared,
                                          Server& server = TheServer()) {
  if (server.name.empty()) {
    state.SkipWithError("Xvfb is not available");
    return nullptr;
  }
  setenv("DISPLAY", server.name.c_str(), 1);
  setenv("QORSCR_NO_SHM", shared ? "0" : "1", 1);
  unsetenv("QORSCR_FPS");
  unsetenv("XSCREENSAVER_WINDOW");
  char name[] = "qorscr";
  char* argv[] = {name, nullptr};
  std::string error;
  auto host = qor::host::CreateX11Host(1, argv, &error);
  if (!host) state.SkipWithError(error.c_str());
  return host;
}

qor::host::Surface* ShowSaver(qor::host::Host& host, int width = kWidth, int height = kHeight) {
  qor::host::SurfaceOptions options;
  options.kind = qor::host::SurfaceKind::kSaver;
  qor::host::Surface* surface = host.CreateSurface(options, 0, 0, width, height);
  host.ShowSurface(surface, true);
  return surface;
}

void DrainEvents(qor::host::Host& host) {
  qor::host::InputEvent event;
  while (host.PollEvent(event)) {
  }
}

// `count` places of pixels scattered over the picture's box of `surface`
// (3/4 of its height, centred), as offsets into its pixels.
std::vector<uint32_t> ScatteredPlaces(const qor::host::Surface& surface, int count) {
  const int box = surface.height * 3 / 4;
  const int left = (surface.width - box) / 2;
  const int top = (surface.height - box) / 2;
  std::vector<uint32_t> places(static_cast<size_t>(count));
  uint32_t seed = 12345;
  for (uint32_t& place : places) {
    seed = seed * 134775813u + 1u;
    const int x = left + static_cast<int>((seed >> 8) % static_cast<uint32_t>(box));
    seed = seed * 134775813u + 1u;
    const int y = top + static_cast<int>((seed >> 8) % static_cast<uint32_t>(box));
    place = static_cast<uint32_t>(y * surface.stride + x);
  }
  return places;
}

// One frame of a morph, paced as the layer paces it: write the pixels,
// present, yield until the next frame.
void BM_MorphFrame(benchmark::State& state) {
  const bool shared = state.range(0) != 0;
  auto host = MakeHost(state, shared);
  if (!host) return;
  qor::host::Surface* surface = ShowSaver(*host);
  const std::vector<uint32_t> places = ScatteredPlaces(*surface, kPoints * 2);
  DrainEvents(*host);
  int frames = 0;
  int x, y;
  host->PointerPosition(x, y);  // a round trip: the server is idle now
  const double selfStart = ProcessCpuSeconds();
  const double serverStart = ServerRunSeconds(TheServer().pid);
  const double wallStart = WallSeconds();
  for (auto _ : state) {
    // Erase the old place in black, set the new one in yellow.
    const size_t shift = static_cast<size_t>(frames % 2) * kPoints;
    for (int i = 0; i < kPoints; ++i) {
      const int erase = places[(shift + static_cast<size_t>(i)) % places.size()];
      const int set = places[(shift + static_cast<size_t>(i) + kPoints) % places.size()];
      surface->pixels[erase] = 0;
      surface->pixels[set] = 0xFFFF00;
      surface->changed.AddPixel(erase % surface->stride, erase / surface->stride);
      surface->changed.AddPixel(set % surface->stride, set / surface->stride);
    }
    host->Present(surface);
    host->WaitUntil(host->NowMicros() + 1000000);
    ++frames;
  }
  host->PointerPosition(x, y);  // every frame has reached the server
  const double wall = WallSeconds() - wallStart;
  state.counters["fps"] = frames / wall;
  state.counters["self_cpu_ms_per_frame"] = (ProcessCpuSeconds() - selfStart) * 1000 / frames;
  state.counters["xvfb_cpu_ms_per_frame"] =
      (ServerRunSeconds(TheServer().pid) - serverStart) * 1000 / frames;
  host->DestroySurface(surface);
}
BENCHMARK(BM_MorphFrame)->ArgName("shm")->Arg(1)->Arg(0)->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The server's work for one morph frame as the layer now records it: each
// point erased at its old place and set at its new one, every pixel listed
// as SetPixel lists it, so that a sparse frame reaches the server as points
// (see changed_points.h); against the same frame recorded as the rectangle
// around the pixels, which the host copies as an image, as every frame was
// copied before. Frames follow each other without pacing, each waited for
// with a round trip, in rounds of 20 of each kind in turn; "ratio" is the
// median of the rounds' listed / rectangle ratios of the X server's CPU time,
// and the *_server_us counters that time per frame. Arguments: points, then
// the screen's width (1080 and 2160 lines high).
void BM_ServerWorkPerFrame(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  const int height = width == 1920 ? 1080 : 2160;
  Server& server = width == 1920 ? TheServer() : The4KServer();
  auto host = MakeHost(state, true, server);
  if (!host) return;
  qor::host::Surface* surface = ShowSaver(*host, width, height);
  const std::vector<uint32_t> places = ScatteredPlaces(*surface, points * 2);
  DrainEvents(*host);
  int frame = 0;
  const auto draw = [&](bool listed) {
    const size_t shift = static_cast<size_t>(frame++ % 2) * static_cast<size_t>(points);
    auto put = [&](uint32_t offset, uint32_t colour) {
      surface->pixels[offset] = colour;
      if (listed) {
        if (surface->changedPointCount < surface->changedPointCapacity) {
          surface->changedPoints[surface->changedPointCount] =
              qor::host::ListEntry(offset, colour);
        }
        ++surface->changedPointCount;
      } else {
        const auto stride = static_cast<uint32_t>(surface->stride);
        surface->changed.AddPixel(static_cast<int>(offset % stride),
                                  static_cast<int>(offset / stride));
      }
    };
    for (size_t i = 0; i < static_cast<size_t>(points); ++i) {
      put(places[(shift + i) % places.size()], 0);
      put(places[(shift + i + static_cast<size_t>(points)) % places.size()], 0xFFFF00);
    }
    host->Present(surface);
    int x, y;
    host->PointerPosition(x, y);  // a round trip: the server has drawn it
  };
  draw(false);
  qor::bench::InterleavedRatio ratio([&] { return ServerRunSeconds(server.pid); });
  for (auto _ : state) ratio.Round(20, [&] { draw(true); }, [&] { draw(false); });
  state.counters["ratio"] = ratio.MedianRatio();
  state.counters["listed_server_us"] = ratio.SubjectMicros();
  state.counters["rectangle_server_us"] = ratio.ReferenceMicros();
  host->DestroySurface(surface);
}
BENCHMARK(BM_ServerWorkPerFrame)
    ->ArgNames({"points", "width"})
    ->ArgsProduct({{1000, 4000, 16383}, {1920, 3840}})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A picture at rest: the loop still yields once a frame, and nothing is sent.
void BM_RestingSecond(benchmark::State& state) {
  auto host = MakeHost(state, true);
  if (!host) return;
  qor::host::Surface* surface = ShowSaver(*host);
  DrainEvents(*host);
  const double selfStart = ProcessCpuSeconds();
  const double serverStart = ServerRunSeconds(TheServer().pid);
  const double wallStart = WallSeconds();
  for (auto _ : state) {
    const uint64_t end = host->NowMicros() + 1000000;
    while (host->NowMicros() < end) {
      DrainEvents(*host);
      host->Present(surface);
      host->WaitUntil(end);
    }
  }
  const double wall = WallSeconds() - wallStart;
  state.counters["self_cpu_percent"] = (ProcessCpuSeconds() - selfStart) * 100 / wall;
  state.counters["xvfb_cpu_percent"] =
      (ServerRunSeconds(TheServer().pid) - serverStart) * 100 / wall;
  host->DestroySurface(surface);
}
BENCHMARK(BM_RestingSecond)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The saver itself on the X11 host, seen through a host that counts the
// frames that changed something and ends the run after `seconds`.
class CountingHost final : public qor::host::Host {
 public:
  // `restAsFrames`: the layer's waits at rest are taken as waits for the
  // next frame, as the layer waited before it knew the difference.
  CountingHost(std::unique_ptr<qor::host::Host> inner, pid_t server, double seconds,
               double measureFrom, bool restAsFrames = false)
      : inner_(std::move(inner)),
        server_(server),
        stopAt_(static_cast<uint64_t>(seconds * 1e6)),
        measureFrom_(static_cast<uint64_t>(measureFrom * 1e6)),
        restAsFrames_(restAsFrames) {}

  // Frames that presented a change while the measurement ran, and the time
  // spent in runs of them (frames closer than 0.1 s belong to one morph).
  int changedFrames = 0;
  int morphIntervals = 0;  // frame to frame within a morph
  double morphSeconds = 0;
  double selfCpu = 0;
  double serverCpu = 0;
  double wall = 0;
  int waits = 0;  // the layer's waits while the measurement ran: its wake-ups

  qor::host::ScreenInfo Screen() const override { return inner_->Screen(); }
  qor::host::Surface* CreateSurface(const qor::host::SurfaceOptions& options, int x, int y,
                                    int width, int height) override {
    return inner_->CreateSurface(options, x, y, width, height);
  }
  void MoveSurface(qor::host::Surface* s, int x, int y, int w, int h) override {
    inner_->MoveSurface(s, x, y, w, h);
  }
  void ShowSurface(qor::host::Surface* s, bool visible) override {
    inner_->ShowSurface(s, visible);
  }
  void RaiseSurface(qor::host::Surface* s) override { inner_->RaiseSurface(s); }
  void DestroySurface(qor::host::Surface* s) override { inner_->DestroySurface(s); }
  void Present(qor::host::Surface* s) override {
    const uint64_t now = inner_->NowMicros();
    if (s->HasChanges() && measuring_) {
      ++changedFrames;
      if (lastChange_ != 0 && now - lastChange_ < 100000) {
        ++morphIntervals;
        morphSeconds += (now - lastChange_) * 1e-6;
      }
      lastChange_ = now;
    }
    inner_->Present(s);
  }
  bool PollEvent(qor::host::InputEvent& event) override {
    const uint64_t now = inner_->NowMicros();
    if (!measuring_ && now >= measureFrom_) {
      measuring_ = true;
      selfStart_ = ProcessCpuSeconds();
      serverStart_ = ServerRunSeconds(server_);
      wallStart_ = WallSeconds();
    }
    if (now >= stopAt_ && !stopped_) {
      stopped_ = true;
      selfCpu = ProcessCpuSeconds() - selfStart_;
      serverCpu = ServerRunSeconds(server_) - serverStart_;
      wall = WallSeconds() - wallStart_;
      event = qor::host::InputEvent{};
      event.kind = qor::host::EventKind::kTerminate;
      return true;
    }
    return inner_->PollEvent(event);
  }
  void WaitUntil(uint64_t deadline) override {
    if (measuring_ && !stopped_) ++waits;
    inner_->WaitUntil(deadline);
  }
  void WaitAtRest(uint64_t deadline) override {
    if (measuring_ && !stopped_) ++waits;
    // The wait ends in time for this host to start and end its measurement,
    // which it does when the layer next looks for input.
    const uint64_t next = measuring_ ? stopAt_ : measureFrom_;
    if (!stopped_ && next < deadline) deadline = next;
    if (restAsFrames_) {
      inner_->WaitUntil(deadline);
    } else {
      inner_->WaitAtRest(deadline);
    }
  }
  uint64_t NowMicros() const override { return inner_->NowMicros(); }
  qor::host::TimeOfDay LocalTime() const override { return inner_->LocalTime(); }
  void SetCursorImage(const qor::host::CursorImage* image) override {
    inner_->SetCursorImage(image);
  }
  void PointerPosition(int& x, int& y) const override { inner_->PointerPosition(x, y); }

 private:
  std::unique_ptr<qor::host::Host> inner_;
  pid_t server_;
  uint64_t stopAt_;
  uint64_t measureFrom_;
  bool measuring_ = false;
  bool stopped_ = false;
  uint64_t lastChange_ = 0;
  bool restAsFrames_;
  double selfStart_ = 0, serverStart_ = 0, wallStart_ = 0;
};

// Runs the saver with these settings for `seconds`, measuring from
// `measureFrom`; the results land in the counting host, which outlives the
// run through `stats`.
void RunSaver(benchmark::State& state, const std::string& settings, double seconds,
              double measureFrom, CountingHost*& stats,
              std::unique_ptr<CountingHost>& keep, bool restAsFrames = false,
              Server& server = TheServer()) {
  auto inner = MakeHost(state, true, server);
  if (!inner) return;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qor-x11-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "CONTROL.INI", std::ios::binary)
      << "[Screen Saver.Qor Fractals]\r\n" << settings;
  setenv("QORSCR_WINDIR", dir.c_str(), 1);
  // The program takes the host and destroys it at its end; the counters
  // are copied out before that through a second object.
  struct Forward final : qor::host::Host {
    CountingHost* target;
    explicit Forward(CountingHost* t) : target(t) {}
    qor::host::ScreenInfo Screen() const override { return target->Screen(); }
    qor::host::Surface* CreateSurface(const qor::host::SurfaceOptions& o, int x, int y, int w,
                                      int h) override {
      return target->CreateSurface(o, x, y, w, h);
    }
    void MoveSurface(qor::host::Surface* s, int x, int y, int w, int h) override {
      target->MoveSurface(s, x, y, w, h);
    }
    void ShowSurface(qor::host::Surface* s, bool v) override { target->ShowSurface(s, v); }
    void RaiseSurface(qor::host::Surface* s) override { target->RaiseSurface(s); }
    void DestroySurface(qor::host::Surface* s) override { target->DestroySurface(s); }
    void Present(qor::host::Surface* s) override { target->Present(s); }
    bool PollEvent(qor::host::InputEvent& e) override { return target->PollEvent(e); }
    void WaitUntil(uint64_t d) override { target->WaitUntil(d); }
    void WaitAtRest(uint64_t d) override { target->WaitAtRest(d); }
    uint64_t NowMicros() const override { return target->NowMicros(); }
    qor::host::TimeOfDay LocalTime() const override { return target->LocalTime(); }
    void SetCursorImage(const qor::host::CursorImage* i) override { target->SetCursorImage(i); }
    void PointerPosition(int& x, int& y) const override { target->PointerPosition(x, y); }
  };
  keep = std::make_unique<CountingHost>(std::move(inner), server.pid, seconds, measureFrom,
                                        restAsFrames);
  stats = keep.get();
  qor::entry::RunProgramWithHost(std::make_unique<Forward>(stats), {});
  std::filesystem::remove_all(dir);
}

// 16383 points, long morphs one after the other: frames per second while
// a morph runs and CPU per frame, the server's included.
void BM_SaverMorph(benchmark::State& state) {
  for (auto _ : state) {
    CountingHost* stats = nullptr;
    std::unique_ptr<CountingHost> keep;
    RunSaver(state,
             "MaxPoints=16383\r\nRandom Color=0\r\nDrawing Color=65535\r\n"
             "Morph Steps=250\r\nTimer Interval=1\r\nPWProtected=0\r\n",
             10.0, 0.5, stats, keep);
    if (stats == nullptr) return;
    if (stats->changedFrames == 0) {
      state.SkipWithError("the saver drew nothing (no fractal window in the program?)");
      return;
    }
    state.counters["morph_fps"] = stats->morphIntervals / stats->morphSeconds;
    state.counters["frames"] = stats->changedFrames;
    state.counters["self_cpu_ms_per_frame"] = stats->selfCpu * 1000 / stats->changedFrames;
    state.counters["xvfb_cpu_ms_per_frame"] = stats->serverCpu * 1000 / stats->changedFrames;
  }
}
BENCHMARK(BM_SaverMorph)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The saver's whole process on the X11 host, per frame of a morph of 16383
// points, against the bare loop of such a frame (bare_frame.h) run once
// every 16 ms, as the display paces the saver: both then find their data
// gone from the caches at every frame. A round runs the saver for 3 s
// (measured from 0.5 s on: CPU of this process per frame that changed
// something) and the bare loop for 180 frames (CPU per frame, its sleeps
// included); odd rounds run the bare loop first. "ratio" is the median of
// the rounds' saver / bare ratios. Argument: the screen's width (1080 and
// 2160 lines high).
void BM_SaverAgainstPacedBareLoop(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = width == 1920 ? 1080 : 2160;
  Server& server = width == 1920 ? TheServer() : The4KServer();
  std::unique_ptr<qor::bench::BareFrame> bare = qor::bench::MakeBareFrame(kPoints, width, height);
  const auto bareFrames = [&](int frames) {
    const double start = ProcessCpuSeconds();
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (int i = 0; i < frames; ++i) {
      bare->Step();
      next.tv_nsec += 16000000;
      if (next.tv_nsec >= 1000000000) {
        next.tv_nsec -= 1000000000;
        ++next.tv_sec;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    return (ProcessCpuSeconds() - start) / frames;
  };
  const auto saverFrames = [&]() -> double {
    CountingHost* stats = nullptr;
    std::unique_ptr<CountingHost> keep;
    RunSaver(state,
             "MaxPoints=16383\r\nRandom Color=0\r\nDrawing Color=65535\r\n"
             "Morph Steps=250\r\nTimer Interval=1\r\nPWProtected=0\r\n",
             3.0, 0.5, stats, keep, false, server);
    if (stats == nullptr || stats->changedFrames == 0) return 0;
    return stats->selfCpu / stats->changedFrames;
  };
  qor::bench::InterleavedRatio ratio;
  for (auto _ : state) {
    double saver = 0, reference = 0;
    if (ratio.ReferenceFirst()) reference = bareFrames(180);
    saver = saverFrames();
    if (saver == 0) {
      state.SkipWithError("the saver drew nothing");
      return;
    }
    if (!ratio.ReferenceFirst()) reference = bareFrames(180);
    ratio.Record(saver, reference);
  }
  state.counters["ratio"] = ratio.MedianRatio();
  state.counters["saver_cpu_us_per_frame"] = ratio.SubjectMicros();
  state.counters["bare_cpu_us_per_frame"] = ratio.ReferenceMicros();
}
BENCHMARK(BM_SaverAgainstPacedBareLoop)
    ->ArgName("width")
    ->Arg(1920)
    ->Arg(3840)
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The saver at rest: the default 1000 points, one short morph, then ten
// minutes of nothing, measured over 10 s after the first second. Argument
// 1: the layer waits at rest until its timer or input; 0: every such wait
// taken as a wait for the next frame, as the layer waited before. The
// counters give the CPU of this process and of the server as a share of
// one core, and the layer's wake-ups a second.
void BM_SaverResting(benchmark::State& state) {
  const bool rest = state.range(0) != 0;
  for (auto _ : state) {
    CountingHost* stats = nullptr;
    std::unique_ptr<CountingHost> keep;
    RunSaver(state,
             "Random Color=0\r\nMorph Steps=1\r\nTimer Interval=600\r\nPWProtected=0\r\n",
             11.0, 1.0, stats, keep, !rest);
    if (stats == nullptr) return;
    state.counters["self_cpu_percent"] = stats->selfCpu * 100 / stats->wall;
    state.counters["xvfb_cpu_percent"] = stats->serverCpu * 100 / stats->wall;
    state.counters["wakeups_per_s"] = stats->waits / stats->wall;
  }
}
BENCHMARK(BM_SaverResting)->ArgName("rest")->Arg(1)->Arg(0)->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#else  // built without Xlib: nothing to measure

namespace {
void BM_X11Host(benchmark::State& state) {
  for (auto _ : state) state.SkipWithError("built without the X11 host");
}
BENCHMARK(BM_X11Host);
}  // namespace

#endif
