// SPDX-License-Identifier: MIT
// The z-order of top-level windows: the topmost band above the others,
// owned windows above their owners.
#include <algorithm>

#include "platform/kernel/program_run.h"
#include "platform/user/window_table.h"

namespace qor::user::internal {
namespace {

// The top-level windows of the run, top first.
struct ZOrder {
  std::vector<HWND> topLevels;
};

std::vector<HWND>& Z() { return qor::kernel::RunPart<ZOrder>().topLevels; }

}  // namespace

const std::vector<HWND>& TopLevels() { return Z(); }

void RemoveTopLevel(HWND hwnd) {
  auto& z = Z();
  z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
}

// A window is in the topmost band when it or one of its owners is topmost:
// an owned window must stay above its owner.
bool InTopmostBand(const Window& w) {
  const Window* o = &w;
  for (int depth = 0; o && depth < 64; ++depth) {
    if (o->exStyle & WS_EX_TOPMOST) return true;
    o = Find(o->owner);
  }
  return false;
}

void PlaceTopLevel(HWND hwnd, HWND insertAfter) {
  Window* w = Find(hwnd);
  if (!w) return;
  auto& z = Z();
  z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
  const bool topmost = InTopmostBand(*w);
  auto bandStart = [&] {
    if (topmost) return z.begin();
    return std::find_if(z.begin(), z.end(), [](HWND h) {
      Window* o = Find(h);
      return o && !InTopmostBand(*o);
    });
  };
  auto bandEnd = [&] {
    if (!topmost) return z.end();
    return std::find_if(z.begin(), z.end(), [](HWND h) {
      Window* o = Find(h);
      return o && !InTopmostBand(*o);
    });
  };
  auto pos = bandStart();
  if (insertAfter == HWND_BOTTOM) {
    pos = bandEnd();
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST &&
             insertAfter != HWND_NOTOPMOST) {
    auto it = std::find(z.begin(), z.end(), insertAfter);
    if (it != z.end()) pos = std::clamp(it + 1, bandStart(), bandEnd());
  }
  z.insert(pos, hwnd);
  // Owned windows go above their owner.
  if (insertAfter != HWND_BOTTOM) {
    std::vector<HWND> owned;
    for (HWND h : z) {
      Window* o = Find(h);
      if (o && o->owner == hwnd) owned.push_back(h);
    }
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) PlaceTopLevel(*it, HWND_TOP);
  }
}

}  // namespace qor::user::internal
