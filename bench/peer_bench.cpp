// SPDX-License-Identifier: MIT
// The saver as a whole program (qorscr, 16383 points, morphing without
// pause) against a peer drawing the same number of points: `ifs` of the
// xscreensaver package (`--functions 4 --detail 7`: 4^7 points a frame,
// 60 frames a second), each run on the root of a private Xvfb in turn.
//
// - FirstPicture: from exec to the first lit pixel on nine rows and nine
//   columns across the screen (polled every millisecond); "ratio" is the
//   median of the rounds' saver / ifs ratios.
// - CpuPerSecond: each runs for 4 s; from its second second on, its own CPU
//   and the X server's; "ratio" is the median of the rounds' (saver + its
//   server) / (ifs + its server) ratios. Both draw 60 frames a second, so
//   the ratio is also that of a frame. The peak resident set of each is
//   read at the end of its run (VmHWM).
// Argument: the screen's width (1080 and 2160 lines high). Skipped with its
// reason where ifs is not installed.
// Run: build/bench/peer_bench
#include <benchmark/benchmark.h>

#ifdef QOR_HAVE_X11
#include <X11/Xlib.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/interleaved_ratio.h"
#include "bench/private_xvfb.h"
#include "bench/saver_screens.h"

namespace {

using qor::bench::Blacken;
using qor::bench::Lit;
using qor::bench::PrivateXvfb;
using qor::bench::RunSecondsOf;
using qor::bench::SaverProfile;
using qor::bench::ServerFor;
using qor::bench::WallSeconds;

constexpr const char* kIfs = "/usr/libexec/xscreensaver/ifs";

// One of the two programs, started on `display`.
pid_t Start(bool saver, const std::string& display, const std::string& windir) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QORSCR_WINDIR", windir.c_str(), 1);
    unsetenv("XSCREENSAVER_WINDOW");
    unsetenv("QORSCR_FPS");
    unsetenv("QORSCR_NO_SHM");
    if (saver) {
      execl(QOR_SAVER_PATH, "qorscr", static_cast<char*>(nullptr));
    } else {
      execl(kIfs, "ifs", "--root", "--functions", "4", "--detail", "7", "--delay", "16667",
            static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// The peak resident set of a running process, in MB.
double PeakMegabytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

bool Ready(benchmark::State& state, PrivateXvfb& server) {
  if (access(kIfs, X_OK) != 0) {
    state.SkipWithError("ifs is not installed (the xscreensaver-data-extra package)");
    return false;
  }
  if (server.name.empty()) {
    state.SkipWithError("Xvfb is not available");
    return false;
  }
  return true;
}

void BM_FirstPicture(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = width == 1920 ? 1080 : 2160;
  PrivateXvfb& server = ServerFor(width);
  if (!Ready(state, server)) return;
  Display* viewer = XOpenDisplay(server.name.c_str());
  SaverProfile profile;
  const auto firstPicture = [&](bool saver) {
    Blacken(viewer);
    const double start = WallSeconds();
    const pid_t pid = Start(saver, server.name, profile.Dir());
    double seconds = 0;
    while (WallSeconds() - start < 10) {
      if (Lit(viewer, width, height)) {
        seconds = WallSeconds() - start;
        break;
      }
      usleep(1000);
    }
    Stop(pid);
    return seconds;
  };
  qor::bench::InterleavedRatio ratio;
  for (auto _ : state) {
    double reference = 0;
    if (ratio.ReferenceFirst()) reference = firstPicture(false);
    const double subject = firstPicture(true);
    if (!ratio.ReferenceFirst()) reference = firstPicture(false);
    if (subject == 0 || reference == 0) {
      state.SkipWithError("no picture within 10 s");
      break;
    }
    ratio.Record(subject, reference);
  }
  state.counters["ratio"] = ratio.MedianRatio();
  state.counters["saver_ms"] = ratio.SubjectMicros() / 1000;
  state.counters["ifs_ms"] = ratio.ReferenceMicros() / 1000;
  XCloseDisplay(viewer);
}
BENCHMARK(BM_FirstPicture)->ArgName("width")->Arg(1920)->Arg(3840)->Iterations(9)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpuPerSecond(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  PrivateXvfb& server = ServerFor(width);
  if (!Ready(state, server)) return;
  Display* viewer = XOpenDisplay(server.name.c_str());
  SaverProfile profile;
  double saverPeak = 0, ifsPeak = 0;
  double saverOwn = 0, ifsOwn = 0;  // their own CPU, seconds a second, summed
  const auto cpu = [&](bool saver) {
    Blacken(viewer);
    const pid_t pid = Start(saver, server.name, profile.Dir());
    usleep(1000000);
    const double self = RunSecondsOf(pid), x = RunSecondsOf(server.pid), wall = WallSeconds();
    usleep(3000000);
    const double elapsed = WallSeconds() - wall;
    const double own = (RunSecondsOf(pid) - self) / elapsed;
    const double all = own + (RunSecondsOf(server.pid) - x) / elapsed;
    (saver ? saverPeak : ifsPeak) = std::max(saver ? saverPeak : ifsPeak, PeakMegabytes(pid));
    (saver ? saverOwn : ifsOwn) += own;
    Stop(pid);
    return all;
  };
  qor::bench::InterleavedRatio ratio;
  int rounds = 0;
  for (auto _ : state) {
    double reference = 0;
    if (ratio.ReferenceFirst()) reference = cpu(false);
    const double subject = cpu(true);
    if (!ratio.ReferenceFirst()) reference = cpu(false);
    ratio.Record(subject, reference);
    ++rounds;
  }
  state.counters["ratio"] = ratio.MedianRatio();
  // Per frame at 60 a second, in ms.
  state.counters["saver_and_x_ms_per_frame"] = ratio.SubjectMicros() / 60 / 1000;
  state.counters["ifs_and_x_ms_per_frame"] = ratio.ReferenceMicros() / 60 / 1000;
  state.counters["saver_ms_per_frame"] = saverOwn / rounds / 60 * 1000;
  state.counters["ifs_ms_per_frame"] = ifsOwn / rounds / 60 * 1000;
  state.counters["saver_peak_mb"] = saverPeak;
  state.counters["ifs_peak_mb"] = ifsPeak;
  XCloseDisplay(viewer);
}
BENCHMARK(BM_CpuPerSecond)->ArgName("width")->Arg(1920)->Arg(3840)->Iterations(5)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#else  // built without Xlib: nothing to measure

namespace {
void BM_Peer(benchmark::State& state) {
  for (auto _ : state) state.SkipWithError("built without the X11 host");
}
BENCHMARK(BM_Peer);
}  // namespace

#endif
