// SPDX-License-Identifier: MIT
// The pixels of one surface, where the X server can reach them.
//
// On a local display the image lives in a shared-memory segment
// (MIT-SHM): XShmPutImage lets the server copy the changed rectangle
// straight from our memory. Where that is not possible (a remote display,
// or a server without the extension) the image is ordinary memory sent with
// XPutImage.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>

#include "platform/host/host.h"
#include "platform/host/x11/connection.h"

namespace qor::host::x11 {

class Image {
 public:
  // A black image of width x height (both at least 1).
  Image(const Connection& connection, int width, int height, bool tryShared);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // The pixels as 32-bit words, for a format of 32 bits a pixel.
  uint32_t* Pixels() const;
  // The pixels as bytes, in the visual's format.
  char* Data() const { return image_->data; }
  int BytesPerLine() const { return image_->bytes_per_line; }
  int BitsPerPixel() const { return image_->bits_per_pixel; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  bool Shared() const { return shared_; }

  // Sends `rect` (already clipped to the image) to `drawable`, the image's
  // top-left corner going to (originX, originY) of it.
  void Put(Drawable drawable, GC gc, const PixelRect& rect, int originX, int originY);

 private:
  Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool shared_ = false;
  int width_;
  int height_;
  int stride_ = 0;
};

// Whether the server can attach our shared memory at all; asked once.
bool SharedMemoryUsable(Display* display);

}  // namespace qor::host::x11
