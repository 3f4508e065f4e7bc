// SPDX-License-Identifier: MIT
#include "platform/host/x11/changed_points.h"

#include <algorithm>

namespace qor::host::x11 {

void ChangedPoints::Clear() {
  for (size_t i = 0; i < colours_; ++i) points_[i].clear();
  colours_ = 0;
  box_.Clear();
}

bool ChangedPoints::Group(const Surface& surface, int originX, int originY) {
  Clear();
  const size_t listed = surface.ListedPoints();
  if (listed == 0) return false;
  // The box lies inside the surface: more points than this cost more than
  // even the whole surface.
  const size_t area = static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
  if (listed * kPixelsPerPoint > area) return false;

  const SurfaceOffsets offsets(surface.stride);
  int left = surface.width, top = surface.height, right = 0, bottom = 0;
  // The colour of the point before, and its group: frames are runs of few
  // colours.
  uint32_t lastColour = 0xFFFFFFFF;
  size_t group = 0;
  for (size_t i = 0; i < listed; ++i) {
    const uint32_t offset = surface.changedPoints[i];
    const int y = offsets.Row(offset);
    const int x = offsets.Column(offset, y);
    left = std::min(left, x);
    right = std::max(right, x + 1);
    top = std::min(top, y);
    bottom = std::max(bottom, y + 1);
    const uint32_t colour = surface.pixels[offset] & 0x00FFFFFF;
    if (colour != lastColour) {
      group = std::find(colour_, colour_ + colours_, colour) - colour_;
      if (group == colours_) {
        if (colours_ == kMaxColours) {
          Clear();
          return false;
        }
        colour_[colours_++] = colour;
      }
      lastColour = colour;
    }
    points_[group].push_back(
        XPoint{static_cast<short>(x + originX), static_cast<short>(y + originY)});
  }
  box_ = PixelRect{left, top, right, bottom};
  const size_t boxArea =
      static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top);
  if (listed * kPixelsPerPoint > boxArea) {
    Clear();
    return false;
  }
  return true;
}

}  // namespace qor::host::x11
