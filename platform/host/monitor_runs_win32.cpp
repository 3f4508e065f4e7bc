// SPDX-License-Identifier: MIT
// The Windows form of the monitors' runs: each a process of the program's
// own file with the same command line, its monitor in QORSCR_MONITOR. A run
// watches the primary's saver window (QORSCR_MONITOR_WINDOW) and ends with
// it; the pipes of the other systems are not needed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/host/monitor_runs.h"

namespace qor::host {
namespace {

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

void EndProcess(void*& process) {
  if (!process) return;
  // A run ends on its own once the primary's window is gone; one told to
  // end here has nothing to keep.
  TerminateProcess(static_cast<HANDLE>(process), 0);
  WaitForSingleObject(static_cast<HANDLE>(process), 1000);
  CloseHandle(static_cast<HANDLE>(process));
  process = nullptr;
}

}  // namespace

MonitorRuns::~MonitorRuns() { EndAll(); }

void MonitorRuns::OpenPipes() {}

void MonitorRuns::Reap() {
  for (Run& run : runs_) {
    if (run.process && WaitForSingleObject(static_cast<HANDLE>(run.process), 0) == WAIT_OBJECT_0) {
      CloseHandle(static_cast<HANDLE>(run.process));
      run.process = nullptr;
      run.pid = -1;
    }
  }
}

void MonitorRuns::End(Run& run) {
  EndProcess(run.process);
  run.pid = -1;
}

bool MonitorRuns::Start(const PixelRect& area, const std::vector<std::string>& environment) {
  const MonitorRun monitor{area, ++lastNumber_};
  std::vector<std::string> settings = environment;
  settings.push_back("QORSCR_MONITOR=" + FormatMonitorRun(monitor));
  // The run inherits this process's environment with these set; they are
  // set only for the moment of its start.
  for (const std::string& s : settings) {
    const size_t eq = s.find('=');
    SetEnvironmentVariableW(Wide(s.substr(0, eq)).c_str(), Wide(s.substr(eq + 1)).c_str());
  }
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring commandLine = GetCommandLineW();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const bool made = length > 0 && length < MAX_PATH &&
                    CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &process);
  for (const std::string& s : settings) {
    SetEnvironmentVariableW(Wide(s.substr(0, s.find('='))).c_str(), nullptr);
  }
  if (!made) {
    std::fprintf(stderr, "qorscr: the run for monitor %s cannot be started (error %lu)\n",
                 FormatMonitorRun(monitor).c_str(), static_cast<unsigned long>(GetLastError()));
    return false;
  }
  CloseHandle(process.hThread);
  runs_.push_back(Run{monitor, static_cast<pid_t>(process.dwProcessId), process.hProcess});
  return true;
}

void MonitorRuns::EndAll() {
  for (Run& run : runs_) EndProcess(run.process);
  runs_.clear();
}

bool MonitorRuns::InputReported() { return false; }

namespace MonitorLink {
int Fd() { return -1; }
bool PrimaryGone() { return false; }
void ReportInput() {}
}  // namespace MonitorLink

}  // namespace qor::host
