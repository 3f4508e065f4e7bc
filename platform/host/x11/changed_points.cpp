// SPDX-License-Identifier: MIT
#include "platform/host/x11/changed_points.h"

#include <algorithm>

namespace qor::host::x11 {

void ChangedPoints::Clear() {
  for (size_t i = 0; i < colours_; ++i) count_[i] = 0;
  colours_ = 0;
  box_.Clear();
  imageBox_.Clear();
}

bool ChangedPoints::Group(const Surface& surface, int originX, int originY) {
  Clear();
  const size_t listed = surface.ListedPoints();
  if (listed == 0) return false;
  // The box lies inside the surface: more points than this cost more than
  // even the whole surface.
  const size_t area = static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
  if (listed * kPixelsPerPoint > area) return false;

  // A bit for every offset of the surface: 1 MB for a 4K screen, which
  // stays in the caches where the pixels (32 MB) would not.
  const size_t offsets =
      static_cast<size_t>(surface.stride) * static_cast<size_t>(surface.height);
  if (metWords_ * 64 < offsets) {
    metWords_ = (offsets + 63) / 64;
    met_.reset(static_cast<uint64_t*>(std::calloc(metWords_, sizeof(uint64_t))));
    if (!met_) std::abort();  // an exhausted allocation is fatal
  }

  const SurfaceOffsets rows(surface.stride);
  int left = surface.width, top = surface.height, right = 0, bottom = 0;
  // The colour of the point before, and where its group's next point
  // goes: frames are runs of few colours.
  uint32_t lastColour = 0xFFFFFFFF;
  size_t group = 0;
  XPoint* next[kMaxColours] = {};
  bool tooManyColours = false;
  // The bits wanted a few points on are asked for early: the bits of a
  // frame lie scattered over the whole map, and between frames other
  // programs take the caches.
  constexpr size_t kAhead = 24;
  for (size_t i = listed; i-- > 0;) {
    if (i >= kAhead) __builtin_prefetch(&met_[EntryOffset(surface.changedPoints[i - kAhead]) / 64], 1);
    const ListedPixel& entry = surface.changedPoints[i];
    const uint32_t offset = EntryOffset(entry);
    uint64_t& word = met_[offset / 64];
    const uint64_t bit = uint64_t{1} << (offset % 64);
    if (word & bit) continue;  // set again later on: drawn as that
    word |= bit;
    const int y = rows.Row(offset);
    const int x = rows.Column(offset, y);
    left = std::min(left, x);
    right = std::max(right, x + 1);
    top = std::min(top, y);
    bottom = std::max(bottom, y + 1);
    const uint32_t colour = EntryValue(entry) & 0x00FFFFFF;
    if (colour != lastColour) {
      group = std::find(colour_, colour_ + colours_, colour) - colour_;
      if (group == colours_) {
        if (colours_ == kMaxColours) {
          tooManyColours = true;
          break;
        }
        colour_[colours_++] = colour;
        if (points_[group].size() < listed) points_[group].resize(listed);
        next[group] = points_[group].data();
      }
      lastColour = colour;
    }
    *next[group]++ = XPoint{static_cast<short>(x + originX), static_cast<short>(y + originY)};
  }
  for (size_t c = 0; c < colours_; ++c) count_[c] = static_cast<size_t>(next[c] - points_[c].data());
  // Clearing what this walk set: the words of the box's rows in one run of
  // stores where they are fewer than four for each listed pixel (a walk
  // that went all the way met every listed pixel, all inside the box; stores
  // in a row cost far less than as many scattered ones), else each listed
  // pixel's word.
  const size_t firstWord = static_cast<size_t>(top) * static_cast<size_t>(surface.stride) / 64;
  const size_t endWord =
      (static_cast<size_t>(bottom) * static_cast<size_t>(surface.stride) + 63) / 64;
  if (!tooManyColours && top < bottom && endWord - firstWord < 4 * listed) {
    std::fill(met_.get() + firstWord, met_.get() + endWord, uint64_t{0});
  } else {
    for (size_t i = 0; i < listed; ++i) met_[EntryOffset(surface.changedPoints[i]) / 64] = 0;
  }
  if (tooManyColours) {
    Clear();
    return false;
  }
  box_ = PixelRect{left, top, right, bottom};
  const size_t boxArea =
      static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top);
  if (listed * kPixelsPerPoint > boxArea) {
    Clear();
    imageBox_ = PixelRect{left, top, right, bottom};
    return false;
  }
  return true;
}

}  // namespace qor::host::x11
