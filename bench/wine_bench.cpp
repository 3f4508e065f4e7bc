// SPDX-License-Identifier: MIT
// The Windows build of the saver (qorscr.scr /s under Wine) against the
// native one (qorscr, covering the screen), both at 16383 points morphing
// without pause, each run full screen on a private Xvfb in turn: the X
// server's CPU time a second of drawing, and so a frame (both draw 60 a
// second).
//
// - XCpuPerSecond: each starts and draws (Wine takes a second or more to
//   start: the screen is polled for lit pixels); 5 s on, past the first
//   morph (which grows from the centre, 250 steps at 60 a second), the X
//   server's CPU over 3 s is read; "ratio" is the median of the rounds'
//   .scr / native ratios. Both programs of a round draw the same pictures
//   (their clock stands at the same time of day, which seeds them); each
//   round draws others. Each program's own CPU is read
//   too (for Wine, the process whose command line names qorscr.scr). After
//   each Wine run, every process of its prefix ends (wineserver -k) before
//   the next program starts.
// Argument: the screen's width (1080 and 2160 lines high). The .scr is
// taken from $QOR_WINDOWS_BUILD, else from build-win64 of the source tree
// (`make windows`); the Wine prefix is the benchmark's own, made on its
// first run (some ten seconds). Skipped with its reason where Wine, the
// .scr or Xvfb is missing.
// Run: build/bench/wine_bench
#include <benchmark/benchmark.h>

#ifdef QOR_HAVE_X11
#include <X11/Xlib.h>
#include <dirent.h>
#include <fcntl.h>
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

constexpr double kPatienceSeconds = 30;  // Wine's start on a loaded machine
constexpr double kSettleSeconds = 5;  // from the first picture: the first morph's 4.2 s
constexpr double kMeasureSeconds = 3;

std::string WindowsBuild() {
  const char* build = std::getenv("QOR_WINDOWS_BUILD");
  return build && *build ? build : QOR_WINDOWS_BUILD;
}

std::string ScrPath() { return WindowsBuild() + "/qorscr.scr"; }

// The same path as Wine's programs see it: drive Z: is the root.
std::string WindowsPath(const std::string& path) {
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

// Runs `argv` (looked up in PATH) with `environment` added, its output
// dropped, and returns its exit code; -1 when it did not run.
int RunQuietly(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The Wine prefix of this benchmark, made (once) by the tests' own script.
// Empty with `why` set where it cannot be made.
std::string WinePrefix(std::string& why) {
  static int code = RunQuietly({QOR_MAKE_WINE_PREFIX, QOR_WINE_PREFIX}, {});
  if (code == 77) why = "Wine is not installed (scripts/install-deps.sh test installs it)";
  else if (code != 0) why = "the Wine prefix " QOR_WINE_PREFIX " could not be made";
  return code == 0 ? QOR_WINE_PREFIX : "";
}

// One of the two programs, started full screen on `display`.
// `clock` is the time of day it sees.
pid_t Start(bool scr, const std::string& display, const std::string& windir,
            const std::string& clock) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QORSCR_TIME_OF_DAY", clock.c_str(), 1);
    unsetenv("XSCREENSAVER_WINDOW");
    unsetenv("QORSCR_FPS");
    unsetenv("QORSCR_NO_SHM");
    if (scr) {
      setenv("QORSCR_WINDIR", WindowsPath(windir).c_str(), 1);
      setenv("WINEPREFIX", QOR_WINE_PREFIX, 1);
      setenv("WINEDEBUG", "-all", 1);
      // A UTF-8 locale, so that Wine reads the path of CONTROL.INI as it is.
      setenv("LC_ALL", "C.UTF-8", 1);
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
      execlp("wine", "wine", ScrPath().c_str(), "/s", static_cast<char*>(nullptr));
    } else {
      setenv("QORSCR_WINDIR", windir.c_str(), 1);
      execl(QOR_SAVER_PATH, "qorscr", static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  return pid;
}

// The process of Wine's that runs the .scr: the launcher hands a .scr to
// start.exe, which starts it as a process of its own, named by the .scr's
// file. It is looked up by that name, in this benchmark's prefix (other
// prefixes may run the saver at the same time); -1 when there is none.
pid_t ScrProcess() {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return -1;
  const std::string ourPrefix = std::string("WINEPREFIX=") + QOR_WINE_PREFIX;
  pid_t found = -1;
  while (dirent* entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    const std::string dir = std::string("/proc/") + entry->d_name;
    std::string name;
    std::getline(std::ifstream(dir + "/comm"), name);
    if (name != "qorscr.scr") continue;
    // One variable a string, each ended by a NUL.
    std::ifstream variables(dir + "/environ");
    for (std::string variable; std::getline(variables, variable, '\0');) {
      if (variable == ourPrefix) found = pid;
    }
  }
  closedir(proc);
  return found;
}

void Stop(bool scr, pid_t pid) {
  kill(pid, SIGTERM);
  if (scr) {
    // -k ends every process of the prefix; -w waits for the server after them.
    RunQuietly({"wineserver", "-k"}, {std::string("WINEPREFIX=") + QOR_WINE_PREFIX});
    RunQuietly({"wineserver", "-w"}, {std::string("WINEPREFIX=") + QOR_WINE_PREFIX});
  }
  waitpid(pid, nullptr, 0);
}

bool Ready(benchmark::State& state, PrivateXvfb& server) {
  std::string why;
  if (WinePrefix(why).empty()) {
    state.SkipWithError(why.c_str());
    return false;
  }
  if (access(ScrPath().c_str(), R_OK) != 0) {
    state.SkipWithError(("no " + ScrPath() + " (make windows makes it)").c_str());
    return false;
  }
  if (server.name.empty()) {
    state.SkipWithError("Xvfb is not available");
    return false;
  }
  return true;
}

void BM_XCpuPerSecond(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = width == 1920 ? 1080 : 2160;
  PrivateXvfb& server = ServerFor(width);
  if (!Ready(state, server)) return;
  Display* viewer = XOpenDisplay(server.name.c_str());
  SaverProfile profile;
  double scrOwn = 0, nativeOwn = 0;  // their own CPU, seconds a second, summed
  double scrStart = 0;               // seconds from exec to the first picture, summed
  bool scrOwnRead = true;
  // The X server's CPU seconds a second while the program draws; 0 when it
  // drew nothing within the patience.
  const auto xCpu = [&](bool scr, const std::string& clock) {
    Blacken(viewer);
    const double start = WallSeconds();
    const pid_t pid = Start(scr, server.name, profile.Dir(), clock);
    bool drawn = false;
    while (!drawn && WallSeconds() - start < kPatienceSeconds) {
      drawn = Lit(viewer, width, height);
      if (!drawn) usleep(10000);
    }
    if (scr) scrStart += WallSeconds() - start;
    double all = 0;
    if (drawn) {
      usleep(static_cast<useconds_t>(kSettleSeconds * 1e6));
      const pid_t own = scr ? ScrProcess() : pid;
      if (own < 0) scrOwnRead = false;
      const double self = RunSecondsOf(own), x = RunSecondsOf(server.pid), wall = WallSeconds();
      usleep(static_cast<useconds_t>(kMeasureSeconds * 1e6));
      const double elapsed = WallSeconds() - wall;
      all = (RunSecondsOf(server.pid) - x) / elapsed;
      (scr ? scrOwn : nativeOwn) += (RunSecondsOf(own) - self) / elapsed;
    }
    Stop(scr, pid);
    return all;
  };
  qor::bench::InterleavedRatio ratio;
  int rounds = 0;
  for (auto _ : state) {
    const std::string clock = "12:0:" + std::to_string(rounds) + ".0";
    double reference = 0;
    if (ratio.ReferenceFirst()) reference = xCpu(false, clock);
    const double subject = xCpu(true, clock);
    if (!ratio.ReferenceFirst()) reference = xCpu(false, clock);
    if (subject == 0 || reference == 0) {
      state.SkipWithError(subject == 0 ? "the .scr drew nothing within 30 s"
                                       : "the native saver drew nothing within 30 s");
      break;
    }
    ratio.Record(subject, reference);
    ++rounds;
  }
  if (rounds > 0) {
    state.counters["ratio"] = ratio.MedianRatio();
    // Per frame at 60 a second, in ms.
    state.counters["scr_x_ms_per_frame"] = ratio.SubjectMicros() / 60 / 1000;
    state.counters["native_x_ms_per_frame"] = ratio.ReferenceMicros() / 60 / 1000;
    if (scrOwnRead) state.counters["scr_ms_per_frame"] = scrOwn / rounds / 60 * 1000;
    state.counters["native_ms_per_frame"] = nativeOwn / rounds / 60 * 1000;
    state.counters["scr_start_s"] = scrStart / rounds;
  }
  XCloseDisplay(viewer);
}
BENCHMARK(BM_XCpuPerSecond)->ArgName("width")->Arg(1920)->Arg(3840)->Iterations(5)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#else  // built without Xlib: nothing to measure

namespace {
void BM_Wine(benchmark::State& state) {
  for (auto _ : state) state.SkipWithError("built without the X11 host");
}
BENCHMARK(BM_Wine);
}  // namespace

#endif
