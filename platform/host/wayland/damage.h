// SPDX-License-Identifier: MIT
// What changed in the pixels of a surface, kept for a buffer until the
// buffer is written or the compositor is told: areas as rectangles, pixels
// set one at a time as their offsets (the surface's list), or everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/host.h"

struct wl_surface;

namespace qor::host::wayland {

class Damage {
 public:
  // Beyond these the rectangles become the one around them, and the
  // pixels everything.
  static constexpr size_t kMaxRects = 32;
  static constexpr size_t kMaxPoints = size_t{1} << 17;

  bool Empty() const { return !all_ && rects_.empty() && points_.empty(); }
  bool All() const { return all_; }
  void Clear();
  void AddAll();
  void AddRect(const PixelRect& rect);
  // Entries of a surface's list (host.h's ListEntry).
  void AddPoints(const ListedPixel* entries, size_t count);
  // What a surface's Present shows: its changed area and its list.
  void AddChanges(const Surface& surface);

  // Copies the changed pixels of a `width` x `height` picture, `width`
  // pixels a row, from `from` to `to`.
  void Copy(const uint32_t* from, uint32_t* to, int width, int height) const;

  // Tells the compositor which pixels of the buffer changed. A few single
  // pixels are damaged as themselves; many as the runs of 16 x 16 cells
  // they fall in, which keeps the compositor's region small; more runs
  // than that as the rectangle around them.
  void Send(wl_surface* surface, int width, int height) const;

 private:
  // False, with everything damaged, when the points would run over.
  bool MakeRoom(size_t count);

  bool all_ = false;
  std::vector<PixelRect> rects_;
  std::vector<uint32_t> points_;  // offsets into the pixels
  // The cells marked by Send, kept for its next call.
  mutable std::vector<uint8_t> cells_;
};

}  // namespace qor::host::wayland
