// SPDX-License-Identifier: MIT
// One buffer of a surface's picture in memory shared with the compositor
// (wl_shm, 0x00RRGGBB pixels as the layer's). A surface has two, written
// in turn: while the compositor reads one, the next frame goes into the
// other, which first takes over what changed since it was last shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/wayland/damage.h"

struct wl_buffer;
struct wl_shm;

namespace qor::host::wayland {

class ShmBuffer {
 public:
  // Null, with the reason in `error`, when the memory cannot be had.
  // `alpha`: 0xAARRGGBB pixels (a pointer's image) rather than opaque ones.
  static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, int width, int height,
                                           std::string* error, bool alpha = false);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  wl_buffer* Buffer() const { return buffer_; }
  uint32_t* Pixels() const { return pixels_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Attached and not released by the compositor yet: not to be written.
  bool Busy() const { return busy_; }
  void Attached() { busy_ = true; }

  // What changed in the surface since this buffer last took its pixels;
  // everything at first.
  Damage& Missed() { return missed_; }

 private:
  ShmBuffer() = default;
  static void Released(void* data, wl_buffer* buffer);

  wl_buffer* buffer_ = nullptr;
  uint32_t* pixels_ = nullptr;
  size_t bytes_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool busy_ = false;
  Damage missed_;
};

}  // namespace qor::host::wayland
