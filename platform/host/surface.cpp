// SPDX-License-Identifier: MIT
#include <algorithm>

#include "platform/host/host.h"

namespace qor::host {

// Gives a surface the memory for its list of changed pixels, and turns that list back into the
// rectangle around them. GiveChangedPointList sets the count to zero, so it belongs before any
// drawing whose changes matter.
void GiveChangedPointList(Surface& surface, ChangedPointMemory& memory) {
  const size_t pixels = static_cast<size_t>(surface.stride) * static_cast<size_t>(surface.height);
  // Offsets are 32-bit: a surface beyond that gets no list.
  const size_t room = pixels > UINT32_MAX ? 0 : std::min<size_t>(size_t{1} << 17, pixels);
  if (memory.size() != room) {
    memory = ChangedPointMemory();
    memory.resize(room);
  }
  surface.changedPoints = room == 0 ? nullptr : memory.data();
  surface.changedPointCapacity = room;
  surface.changedPointCount = 0;
}

// The stride must not be 0, as it divides here; 1920 gives a reciprocal of 2236962.
SurfaceOffsets::SurfaceOffsets(int stride)
    : stride_(static_cast<uint32_t>(stride)), reciprocal_((uint64_t{1} << 32) / stride_) {}

PixelRect Surface::ChangedArea() const {
  PixelRect area = ChangedAreaAfterFill();
  area.Add(filled);
  return area;
}

PixelRect Surface::ChangedAreaAfterFill() const {
  if (PointListRanOver()) return PixelRect{0, 0, width, height};
  PixelRect area = changed;
  if (changedPointCount == 0) return area;
  const SurfaceOffsets offsets(stride);
  // The bounds start inside out so the first entry sets all four: a lone pixel at (5, 7) gives {5,
  // 7, 6, 8}.
  int left = width, top = height, right = 0, bottom = 0;
  for (size_t i = 0; i < changedPointCount; ++i) {
    const uint32_t offset = EntryOffset(changedPoints[i]);
    const int y = offsets.Row(offset);
    const int x = offsets.Column(offset, y);
    left = std::min(left, x);
    right = std::max(right, x + 1);
    top = std::min(top, y);
    bottom = std::max(bottom, y + 1);
  }
  area.Add(PixelRect{left, top, right, bottom});
  return area;
}

}  // namespace qor::host
