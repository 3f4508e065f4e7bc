// SPDX-License-Identifier: MIT
// Message timers, on the host's clock. A due timer gives one WM_TIMER when
// nothing else is pending; however often it came due meanwhile, there is
// only one (the ticks coalesce), and taking it sets the next due time one
// period from now.
#include <algorithm>
#include <cstdint>

#include "platform/kernel/program_run.h"
#include "platform/user/window_table.h"

using namespace qor::user::internal;

namespace {

uint64_t Now() { return qor::host::CurrentHost().NowMicros(); }

// The run's timers, and the id the next timer without a window gets.
struct TimerTable {
  std::vector<Timer> timers;
  UINT nextTimerId = 1;
};

TimerTable& Timers() { return qor::kernel::RunPart<TimerTable>(); }

}  // namespace

namespace qor::user::internal {

const Timer* FindTimer(HWND hwnd, UINT id) {
  for (const Timer& t : Timers().timers) {
    if (t.hwnd == hwnd && t.id == id) return &t;
  }
  return nullptr;
}

void KillWindowTimers(HWND hwnd) {
  auto& timers = Timers().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [&](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

bool TakeDueTimer(HWND filter, bool remove, MSG* out) {
  const uint64_t now = Now();
  Timer* due = nullptr;
  for (Timer& t : Timers().timers) {
    if (filter && t.hwnd != filter) continue;
    if (t.dueMicros <= now && (!due || t.dueMicros < due->dueMicros)) due = &t;
  }
  if (!due) return false;
  *out = MakeMessage(due->hwnd, WM_TIMER, due->id, due->proc ? 1 : 0);
  if (remove) due->dueMicros = now + due->periodMicros;
  return true;
}

uint64_t NextTimerDueMicros() {
  uint64_t next = UINT64_MAX;
  for (const Timer& t : Timers().timers) next = std::min(next, t.dueMicros);
  return next;
}

}  // namespace qor::user::internal

UINT SetTimer(HWND hwnd, UINT id, DWORD elapseMs, TIMERPROC proc) {
  if (hwnd && !Find(hwnd)) return 0;
  TimerTable& s = Timers();
  if (!hwnd) {
    // A timer without a window gets an id of its own.
    do {
      id = s.nextTimerId++;
      if (s.nextTimerId == 0) s.nextTimerId = 1;
    } while (id == 0 || FindTimer(0, id));
  }
  const uint64_t period = static_cast<uint64_t>(elapseMs == 0 ? 1 : elapseMs) * 1000;
  for (Timer& t : s.timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.periodMicros = period;
      t.dueMicros = Now() + period;
      t.proc = proc;
      return id == 0 ? 1 : id;
    }
  }
  s.timers.push_back(Timer{hwnd, id, period, Now() + period, proc});
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& timers = Timers().timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}
