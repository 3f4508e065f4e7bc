// SPDX-License-Identifier: MIT
#include "platform/host/x11/image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

#include "platform/host/x11/errors.h"

namespace qor::host::x11 {
namespace {

// The host's own byte order, so XPutImage converts when the server's
// differs; shared memory is only ever used with a server on this machine.
int NativeByteOrder() {
  const uint32_t probe = 1;
  uint8_t first;
  std::memcpy(&first, &probe, 1);
  return first == 1 ? LSBFirst : MSBFirst;
}

}  // namespace

bool SharedMemoryUsable(Display* display) {
  if (!XShmQueryExtension(display)) return false;
  // The extension may be there and still refuse us (a display forwarded
  // from another machine): try a small segment.
  XShmSegmentInfo probe{};
  probe.shmid = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
  if (probe.shmid < 0) return false;
  probe.shmaddr = static_cast<char*>(shmat(probe.shmid, nullptr, 0));
  if (probe.shmaddr == reinterpret_cast<char*>(-1)) {
    shmctl(probe.shmid, IPC_RMID, nullptr);
    return false;
  }
  probe.readOnly = True;
  bool usable = false;
  {
    QuietErrors quiet;
    XSync(display, False);
    const unsigned long before = ProtocolErrorCount();
    if (XShmAttach(display, &probe)) {
      XSync(display, False);
      usable = ProtocolErrorCount() == before;
      if (usable) {
        XShmDetach(display, &probe);
        XSync(display, False);
      }
    }
  }
  shmdt(probe.shmaddr);
  shmctl(probe.shmid, IPC_RMID, nullptr);
  return usable;
}

Image::Image(const Connection& connection, int width, int height, bool tryShared)
    : display_(connection.display),
      width_(width < 1 ? 1 : width),
      height_(height < 1 ? 1 : height) {
  if (tryShared) {
    image_ = XShmCreateImage(display_, connection.visual, static_cast<unsigned>(connection.depth),
                             ZPixmap, nullptr, &segment_, static_cast<unsigned>(width_),
                             static_cast<unsigned>(height_));
    if (image_ != nullptr) {
      const size_t bytes = static_cast<size_t>(image_->bytes_per_line) * image_->height;
      segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      if (segment_.shmid >= 0) {
        segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        if (segment_.shmaddr != reinterpret_cast<char*>(-1)) {
          segment_.readOnly = True;
          image_->data = segment_.shmaddr;
          if (XShmAttach(display_, &segment_)) {
            XSync(display_, False);
            shared_ = true;
          }
        }
        // Marked for removal at once: the segment goes away with the last
        // detach, even when the program dies.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
      }
      if (!shared_) {
        if (segment_.shmaddr != nullptr && segment_.shmaddr != reinterpret_cast<char*>(-1)) {
          shmdt(segment_.shmaddr);
        }
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
        segment_ = XShmSegmentInfo{};
      }
    }
  }
  if (image_ == nullptr) {
    // Xlib works out the row length for the depth's bits a pixel.
    image_ = XCreateImage(display_, connection.visual, static_cast<unsigned>(connection.depth),
                          ZPixmap, 0, nullptr, static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), 32, 0);
    if (image_ == nullptr) std::abort();
    const size_t bytes = static_cast<size_t>(image_->bytes_per_line) * height_;
    image_->data = static_cast<char*>(std::calloc(bytes, 1));
    if (image_->data == nullptr) std::abort();  // an exhausted allocation is fatal
    image_->byte_order = NativeByteOrder();
  }
  stride_ = image_->bytes_per_line / 4;
}

Image::~Image() {
  if (shared_) {
    XShmDetach(display_, &segment_);
    XSync(display_, False);  // the server lets go before the memory does
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
  }
  XDestroyImage(image_);  // frees the calloc'd data of an unshared image
}

uint32_t* Image::Pixels() const { return reinterpret_cast<uint32_t*>(image_->data); }

void Image::Put(Drawable drawable, GC gc, const PixelRect& rect, int originX, int originY) {
  const unsigned w = static_cast<unsigned>(rect.right - rect.left);
  const unsigned h = static_cast<unsigned>(rect.bottom - rect.top);
  if (shared_) {
    XShmPutImage(display_, drawable, gc, image_, rect.left, rect.top, originX + rect.left,
                 originY + rect.top, w, h, False);
  } else {
    XPutImage(display_, drawable, gc, image_, rect.left, rect.top, originX + rect.left,
              originY + rect.top, w, h);
  }
}

}  // namespace qor::host::x11
