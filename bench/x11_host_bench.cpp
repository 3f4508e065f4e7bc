// The X11 host's frame cost on a private Xvfb at 1920 x 1080: a morph
// frame of 16383 points (32766 scattered pixels: each point erased at its
// old place and set at its new one, all inside the picture's box), sent at
// the display's pace of 60 frames a second, and a resting picture. The
// counters give the CPU of this process and of the X server per frame (or
// per second at rest), from CLOCK_PROCESS_CPUTIME_ID and the server's
// /proc/<pid>/stat. Run: build/bench/x11_host_bench
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/x11/x11_host.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPoints = 16383;
constexpr int kFrames = 300;  // five seconds at 60 frames a second

// Xvfb of our own, on the display number it picks.
struct Server {
  pid_t pid = -1;
  std::string name;

  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDERR_FILENO);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    name = ":" + number;
    return true;
  }
  ~Server() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

Server& TheServer() {
  static Server server;
  static bool started = server.Start();
  (void)started;
  return server;
}

double ProcessCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// utime + stime of another process, in seconds.
double ServerCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t end = text.rfind(')');
  if (end == std::string::npos) return 0;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::unique_ptr<qor::host::Host> MakeHost(benchmark::State& state, bool shared) {
  Server& server = TheServer();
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

qor::host::Surface* ShowSaver(qor::host::Host& host) {
  qor::host::SurfaceOptions options;
  options.kind = qor::host::SurfaceKind::kSaver;
  qor::host::Surface* surface = host.CreateSurface(options, 0, 0, kWidth, kHeight);
  host.ShowSurface(surface, true);
  return surface;
}

void DrainEvents(qor::host::Host& host) {
  qor::host::InputEvent event;
  while (host.PollEvent(event)) {
  }
}

// One frame of a morph, paced as the layer paces it: write the pixels,
// present, yield until the next frame.
void BM_MorphFrame(benchmark::State& state) {
  const bool shared = state.range(0) != 0;
  auto host = MakeHost(state, shared);
  if (!host) return;
  qor::host::Surface* surface = ShowSaver(*host);
  // Points scattered over the picture's box: 3/4 of the height, centred.
  const int box = kHeight * 3 / 4;
  const int left = (kWidth - box) / 2;
  const int top = (kHeight - box) / 2;
  std::vector<int> places(static_cast<size_t>(kPoints) * 2);
  uint32_t seed = 12345;
  for (int& place : places) {
    seed = seed * 134775813u + 1u;
    const int x = left + static_cast<int>((seed >> 8) % static_cast<uint32_t>(box));
    seed = seed * 134775813u + 1u;
    const int y = top + static_cast<int>((seed >> 8) % static_cast<uint32_t>(box));
    place = y * surface->stride + x;
  }
  DrainEvents(*host);
  int frames = 0;
  int x, y;
  host->PointerPosition(x, y);  // a round trip: the server is idle now
  const double selfStart = ProcessCpuSeconds();
  const double serverStart = ServerCpuSeconds(TheServer().pid);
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
      (ServerCpuSeconds(TheServer().pid) - serverStart) * 1000 / frames;
  host->DestroySurface(surface);
}
BENCHMARK(BM_MorphFrame)->ArgName("shm")->Arg(1)->Arg(0)->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// A picture at rest: the loop still yields once a frame, and nothing is sent.
void BM_RestingSecond(benchmark::State& state) {
  auto host = MakeHost(state, true);
  if (!host) return;
  qor::host::Surface* surface = ShowSaver(*host);
  DrainEvents(*host);
  const double selfStart = ProcessCpuSeconds();
  const double serverStart = ServerCpuSeconds(TheServer().pid);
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
  state.counters["xvfb_cpu_percent"] = (ServerCpuSeconds(TheServer().pid) - serverStart) * 100 / wall;
  host->DestroySurface(surface);
}
BENCHMARK(BM_RestingSecond)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
