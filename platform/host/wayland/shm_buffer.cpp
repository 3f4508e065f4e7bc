// SPDX-License-Identifier: MIT
#include "platform/host/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

namespace qor::host::wayland {

// Allocates anonymous shared memory, maps it for drawing and wraps the same memory as a wl_buffer,
// so pixels reach the compositor without a copy through the socket. WaylandHost::Commit marks the
// buffer busy once attached, and the release event makes it writable again.
std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, int width, int height,
                                             std::string* error, bool alpha) {
  std::unique_ptr<ShmBuffer> result(new ShmBuffer);
  const size_t stride = static_cast<size_t>(width) * 4;
  // At the host's largest side, 16384, this is 65536 * 16384 = 1073741824 bytes, which still fits
  // the int32_t that the pool takes.
  result->bytes_ = stride * static_cast<size_t>(height);
  result->width_ = width;
  result->height_ = height;
  const int fd = memfd_create("qorscr-buffer", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(result->bytes_)) != 0) {
    // The message is built before close, which may overwrite errno.
    if (error) *error = std::string("cannot make a buffer for the compositor: ") + std::strerror(errno);
    if (fd >= 0) close(fd);
    return nullptr;
  }
  void* memory = mmap(nullptr, result->bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    if (error) *error = std::string("cannot map a buffer for the compositor: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  result->pixels_ = static_cast<uint32_t*>(memory);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(result->bytes_));
  result->buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<int32_t>(stride),
                                              alpha ? WL_SHM_FORMAT_ARGB8888 : WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, and the mapping outlasts the descriptor, so neither
  // handle is needed further.
  wl_shm_pool_destroy(pool);
  close(fd);
  static const wl_buffer_listener listener = {&ShmBuffer::Released};
  // The listener keeps this raw pointer, so the object must stay at its heap address until the
  // wl_buffer is destroyed.
  wl_buffer_add_listener(result->buffer_, &listener, result.get());
  result->missed_.AddAll();
  return result;
}

ShmBuffer::~ShmBuffer() {
  // Either member is still null when Create gave up early.
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  if (pixels_ != nullptr) munmap(pixels_, bytes_);
}

void ShmBuffer::Released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }

}  // namespace qor::host::wayland
