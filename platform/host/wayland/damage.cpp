// SPDX-License-Identifier: MIT
#include "platform/host/wayland/damage.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace qor::host::wayland {
namespace {

// Gathers changes as rectangles, pixel offsets or a flag for everything, then replays them: Copy
// brings another buffer up to date and Send reports them to the compositor. Neither empties the
// record, which lasts until Clear. Both split offsets by the width they are given, so it must
// equal the stride of the surface the offsets came from.
constexpr size_t kSinglePixelDamage = 256;
constexpr int kCell = 16;
constexpr size_t kMaxRuns = 1024;

}  // namespace

void Damage::Clear() {
  all_ = false;
  rects_.clear();
  points_.clear();
}

void Damage::AddAll() {
  // Clear also resets all_, so the flag has to be set after it.
  Clear();
  all_ = true;
}

void Damage::AddRect(const PixelRect& rect) {
  if (all_ || rect.Empty()) return;
  if (rects_.size() == kMaxRects) {
    PixelRect around = rect;
    for (const PixelRect& r : rects_) around.Add(r);
    // The merged rectangle may cover pixels that did not change, but it loses none that did.
    rects_.assign(1, around);
    return;
  }
  rects_.push_back(rect);
}

bool Damage::MakeRoom(size_t count) {
  if (all_) return false;
  if (points_.size() + count > kMaxPoints) {
    AddAll();
    return false;
  }
  return true;
}

void Damage::AddPoints(const ListedPixel* entries, size_t count) {
  if (count == 0 || !MakeRoom(count)) return;
  for (size_t i = 0; i < count; ++i) points_.push_back(EntryOffset(entries[i]));
}

void Damage::AddChanges(const Surface& surface) {
  // A list that ran over misses pixels, so nothing less than everything will do.
  if (surface.PointListRanOver()) {
    AddAll();
    return;
  }
  AddRect(surface.changed);
  AddPoints(surface.changedPoints, surface.ListedPoints());
}

void Damage::Copy(const uint32_t* from, uint32_t* to, int width, int height) const {
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (all_) {
    std::memcpy(to, from, total * 4);
    return;
  }
  for (const uint32_t offset : points_) {
    // Offsets are not clipped when added, so those past the picture's end are skipped here.
    if (offset < total) to[offset] = from[offset];
  }
  for (PixelRect r : rects_) {
    r.Intersect(PixelRect{0, 0, width, height});
    for (int y = r.top; y < r.bottom; ++y) {
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
      std::memcpy(to + row + r.left, from + row + r.left, static_cast<size_t>(r.right - r.left) * 4);
    }
  }
}

void Damage::Send(wl_surface* surface, int width, int height) const {
  if (all_) {
    wl_surface_damage_buffer(surface, 0, 0, width, height);
    return;
  }
  for (const PixelRect& r : rects_) {
    wl_surface_damage_buffer(surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  if (points_.empty() || width <= 0) return;
  const SurfaceOffsets offsets(width);
  if (points_.size() <= kSinglePixelDamage) {
    for (const uint32_t offset : points_) {
      const int y = offsets.Row(offset);
      wl_surface_damage_buffer(surface, offsets.Column(offset, y), y, 1, 1);
    }
    return;
  }
  // Rounded up, so a partial last cell counts: a width of 1930 needs 121 columns.
  const int columns = (width + kCell - 1) / kCell;
  const int rows = (height + kCell - 1) / kCell;
  // Wipes the marks of the previous call.
  cells_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  PixelRect around;
  for (const uint32_t offset : points_) {
    const int y = offsets.Row(offset);
    const int x = offsets.Column(offset, y);
    // A row below the picture could index past the end of cells_.
    if (y >= height) continue;
    cells_[static_cast<size_t>(y / kCell) * columns + x / kCell] = 1;
    around.AddPixel(x, y);
  }
  // The runs of marked cells along each row of cells.
  struct Run {
    int x, y, w;
  };
  std::vector<Run> runs;
  for (int cy = 0; cy < rows && runs.size() <= kMaxRuns; ++cy) {
    const uint8_t* row = cells_.data() + static_cast<size_t>(cy) * columns;
    for (int cx = 0; cx < columns;) {
      if (!row[cx]) {
        ++cx;
        continue;
      }
      const int start = cx;
      while (cx < columns && row[cx]) ++cx;
      // Changed pixels at (5, 3) and (20, 3) mark cells 0 and 1, which join into one run and are
      // sent as a 32 x 16 rectangle at (0, 0).
      runs.push_back(Run{start, cy, cx - start});
    }
  }
  if (runs.size() > kMaxRuns) {
    wl_surface_damage_buffer(surface, around.left, around.top, around.right - around.left,
                             around.bottom - around.top);
    return;
  }
  for (const Run& run : runs) {
    wl_surface_damage_buffer(surface, run.x * kCell, run.y * kCell, run.w * kCell, kCell);
  }
}

}  // namespace qor::host::wayland
