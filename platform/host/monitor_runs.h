// SPDX-License-Identifier: MIT
// The runs of the other monitors: one process each, started by the
// primary's run (monitors.h) and ended with it.
//
// A run of the program keeps state of its own for the whole process (the
// saver's random source, the layer's windows and queue), and a picture is a
// function of its seed and its screen alone, so the clean way for every
// monitor to show its own picture is a run of its own in a process of its
// own: the same program, started again with the same arguments, with its
// monitor in QORSCR_MONITOR (FormatMonitorRun) and what its host needs to
// know of where to draw. Such a run takes no input and shows no prompt or
// dialog; the primary's run does all that.
//
// On Windows a run watches the primary's saver window instead, and tells
// it of input by a message (the Win32 host). Elsewhere every run shares two
// pipes with the primary's: it reads the one and the
// primary never writes to it, so it sees its end when the primary's run
// ends in whatever way (MonitorLink::PrimaryGone); on the other it may say
// that input reached it, for a host that cannot give the primary the input
// of another monitor's window (MonitorLink::ReportInput, InputReported).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/monitors.h"

namespace qor::host {

class MonitorRuns {
 public:
  // `programArgs`: this run's arguments after the program's name, which the
  // other runs are started with too. The first run started is numbered
  // `firstNumber`.
  explicit MonitorRuns(std::vector<std::string> programArgs, unsigned firstNumber = 1);
  ~MonitorRuns();  // ends every run
  MonitorRuns(const MonitorRuns&) = delete;
  MonitorRuns& operator=(const MonitorRuns&) = delete;

  // Runs for exactly `areas`: a run whose area is no longer listed ends, an
  // area new to the list gets a run of its own, numbered on from the last
  // one started. `environment` holds NAME=value entries
  // the runs need besides this process's environment: the host's
  // ChildEnvironment and where to draw. False when a run could not be
  // started (its monitor then stays as the primary's run left it).
  bool Cover(const std::vector<PixelRect>& areas, const std::vector<std::string>& environment);
  // Ends every run and waits for them (a second at most, then they are
  // killed).
  void EndAll();

  // The runs now, in the order they were started.
  std::vector<MonitorRun> Running() const;

  // The pipe on which the runs report input: readable when one did;
  // -1 before the first run.
  int InputFd() const { return input_[0]; }
  // True when a run reported input since the last call.
  bool InputReported();

 private:
  struct Run {
    MonitorRun monitor;
    pid_t pid = -1;
    void* process = nullptr;  // the Windows build's handle of it
  };
  // The system's part (monitor_runs.cpp, monitor_runs_win32.cpp): starts a
  // run for `area`, tells one to end, and collects those that have ended
  // (their pid becomes -1).
  bool Start(const PixelRect& area, const std::vector<std::string>& environment);
  void End(Run& run);
  void OpenPipes();
  // Collects the runs that have ended on their own.
  void Reap();

  std::vector<std::string> args_;
  std::vector<Run> runs_;
  unsigned lastNumber_ = 0;
  int life_[2] = {-1, -1};   // the runs read [0]; [1] stays open while we live
  int input_[2] = {-1, -1};  // the runs write [1]; we read [0]
};

// The side of a monitor's run.
namespace MonitorLink {
// The pipe that tells of the primary's end (-1 when this process is no
// monitor's run): a host waits on it with its other descriptors.
int Fd();
// True once the primary's run has ended.
bool PrimaryGone();
// Tells the primary's run that input reached this run's window.
void ReportInput();
}  // namespace MonitorLink

}  // namespace qor::host
