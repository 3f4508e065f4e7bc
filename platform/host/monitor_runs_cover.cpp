// SPDX-License-Identifier: MIT
// Which monitors have runs: the part of MonitorRuns that every system
// shares. Starting, ending and collecting a run are the system's
// (monitor_runs.cpp, monitor_runs_win32.cpp).
#include <algorithm>

#include "platform/host/monitor_runs.h"

namespace qor::host {
namespace {

bool SameArea(const PixelRect& a, const PixelRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

MonitorRuns::MonitorRuns(std::vector<std::string> programArgs, unsigned firstNumber)
    : args_(std::move(programArgs)), lastNumber_(firstNumber - 1) {}

bool MonitorRuns::Cover(const std::vector<PixelRect>& areas,
                        const std::vector<std::string>& environment) {
  Reap();
  for (Run& run : runs_) {
    const bool wanted = std::any_of(areas.begin(), areas.end(), [&](const PixelRect& a) {
      return SameArea(a, run.monitor.area);
    });
    if (!wanted) {
      End(run);
      run.monitor.area.Clear();
    }
  }
  // A run that ended on its own keeps its place, so that its monitor is not
  // started again and again; one that was told to end is forgotten once it
  // has.
  runs_.erase(std::remove_if(runs_.begin(), runs_.end(),
                             [](const Run& r) { return r.monitor.area.Empty() && r.pid <= 0; }),
              runs_.end());
  bool started = true;
  for (const PixelRect& area : areas) {
    const bool running = std::any_of(runs_.begin(), runs_.end(), [&](const Run& r) {
      return SameArea(area, r.monitor.area);
    });
    if (!running) started = Start(area, environment) && started;
  }
  return started;
}

std::vector<MonitorRun> MonitorRuns::Running() const {
  std::vector<MonitorRun> running;
  for (const Run& run : runs_) {
    if (run.pid > 0 && !run.monitor.area.Empty()) running.push_back(run.monitor);
  }
  return running;
}

}  // namespace qor::host
