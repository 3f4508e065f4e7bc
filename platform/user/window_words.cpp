// SPDX-License-Identifier: MIT
// What a window keeps in its words and longs: its procedure (as a token
// for GWL_WNDPROC), id, styles and the class's extra bytes.
#include <algorithm>
#include <cstring>

#include "platform/kernel/program_run.h"
#include "platform/user/window_table.h"

using namespace qor::user::internal;

namespace {

// GWL_WNDPROC gives a token for a procedure: pointers do not fit in a LONG.
// A run's tokens are its own, counted from the first in each run.
struct ProcTokenTable {
  std::vector<WNDPROC> procs;
};

std::vector<WNDPROC>& ProcTokens() { return qor::kernel::RunPart<ProcTokenTable>().procs; }
constexpr LONG kProcTokenBase = 0x50000000;

LONG TokenOf(WNDPROC proc) {
  if (!proc) return 0;
  auto& procs = ProcTokens();
  auto it = std::find(procs.begin(), procs.end(), proc);
  if (it == procs.end()) {
    procs.push_back(proc);
    it = procs.end() - 1;
  }
  return kProcTokenBase + static_cast<LONG>(it - procs.begin());
}

}  // namespace

namespace qor::user {

WNDPROC GetWindowProc(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->proc : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
  Window* w = Find(hwnd);
  if (!w || !proc) return nullptr;
  WNDPROC old = w->proc;
  w->proc = proc;
  return old;
}

WNDPROC WndProcFromToken(LONG token) {
  auto& procs = ProcTokens();
  if (token < kProcTokenBase) return nullptr;
  const size_t i = static_cast<size_t>(token - kProcTokenBase);
  return i < procs.size() ? procs[i] : nullptr;
}

}  // namespace qor::user

LONG GetWindowLong(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC: return TokenOf(w->proc);
    case GWW_HINSTANCE: return w->cls ? w->cls->wc.hInstance : 0;
    case GWW_HWNDPARENT: return IsTopLevel(*w) ? w->owner : w->parent;
    case GWL_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default: break;
  }
  if (index < 0 || static_cast<size_t>(index) + 4 > w->extra.size()) return 0;
  uint32_t v;
  std::memcpy(&v, w->extra.data() + index, 4);
  return static_cast<LONG>(v);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  const LONG old = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_WNDPROC:
      if (WNDPROC proc = qor::user::WndProcFromToken(value)) w->proc = proc;
      return old;
    case GWL_ID: w->id = static_cast<WORD>(value); return old;
    case GWL_STYLE: {
      // Visibility changes only through its calls, which show or hide the
      // surface too; a window stays the child or top-level it was made.
      const DWORD keep = WS_VISIBLE | WS_CHILD;
      w->style = (static_cast<DWORD>(value) & ~keep) | (w->style & keep);
      return old;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    default: break;
  }
  if (index < 0 || static_cast<size_t>(index) + 4 > w->extra.size()) return 0;
  const uint32_t v = static_cast<uint32_t>(value);
  std::memcpy(w->extra.data() + index, &v, 4);
  return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (index < 0) return static_cast<WORD>(GetWindowLong(hwnd, index));
  if (static_cast<size_t>(index) + 2 > w->extra.size()) return 0;
  uint16_t v;
  std::memcpy(&v, w->extra.data() + index, 2);
  return v;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (index < 0) return static_cast<WORD>(SetWindowLong(hwnd, index, value));
  if (static_cast<size_t>(index) + 2 > w->extra.size()) return 0;
  const WORD old = GetWindowWord(hwnd, index);
  std::memcpy(w->extra.data() + index, &value, 2);
  return old;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->id : 0;
}
