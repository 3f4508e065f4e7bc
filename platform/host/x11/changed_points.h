// SPDX-License-Identifier: MIT
// The pixels a frame set one at a time, as X points grouped by colour.
//
// A frame of the saver changes a few thousand scattered pixels inside a box
// of half a million or more (the picture's). Copied as an image, the box
// costs the server the same at 1000 points as at 16383; drawn as points,
// one XDrawPoints request per colour (two for the saver: black and its
// colour), the server's work follows the pixels that changed. A point costs
// the server about as much as kPixelsPerPoint pixels of an image copy, so a
// frame whose listed pixels are many for the box around them is copied as
// the box, as a frame with more colours than kMaxColours is.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/host/host.h"

namespace qor::host::x11 {

class ChangedPoints {
 public:
  static constexpr size_t kPixelsPerPoint = 16;
  static constexpr size_t kMaxColours = 8;

  // Groups the pixels `surface` lists, each once and with its colour now,
  // as points of a window where the surface's top-left corner is at
  // (originX, originY). True when they are to be drawn so; false, with
  // nothing grouped, when the surface lists none (or its list ran over), or
  // when copying the box around them is the cheaper.
  //
  // The colours come from the list, not from the pixels: the last entry of
  // a pixel is its colour now. The list is walked from its end, and a pixel
  // already met there is left out, so that points of one colour never draw
  // over the later points of another.
  bool Group(const Surface& surface, int originX, int originY);

  size_t Colours() const { return colours_; }
  // 0x00RRGGBB, our pixel value (the host turns it into the display's).
  uint32_t Colour(size_t i) const { return colour_[i]; }
  // The points of colour i: Count(i) of them.
  const XPoint* Points(size_t i) const { return points_[i].data(); }
  size_t Count(size_t i) const { return count_[i]; }
  // The box around the grouped points, in the surface's pixels.
  const PixelRect& Box() const { return box_; }
  // After a Group that found the listed pixels too many for the box
  // around them, that box, which is to be copied as an image; else empty.
  const PixelRect& ImageBox() const { return imageBox_; }

 private:
  void Clear();

  size_t colours_ = 0;
  uint32_t colour_[kMaxColours] = {};
  // Room for every listed point in each colour, kept from frame to frame;
  // the first count_[i] of points_[i] are this frame's.
  std::vector<XPoint> points_[kMaxColours];
  size_t count_[kMaxColours] = {};
  PixelRect box_;
  PixelRect imageBox_;
  // One bit a pixel of the surface (by offset): met in this walk. All clear
  // between walks; a walk clears what it set. From calloc, so that only the
  // pages of the rows frames reach are ever brought into memory.
  struct Free {
    void operator()(uint64_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint64_t[], Free> met_;
  size_t metWords_ = 0;
};

}  // namespace qor::host::x11
