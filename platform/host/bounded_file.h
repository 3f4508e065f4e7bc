// SPDX-License-Identifier: MIT
// Reading a small file that comes from outside (an input script, a profile)
// with bounds: only a regular file is read, and only up to a size, so a
// device, a FIFO or a huge file in its place neither hangs the program nor
// exhausts its memory.
#pragma once

#include <cstddef>
#include <string>

namespace qor::host {

struct BoundedFile {
  enum class Status {
    kRead,        // `bytes` holds the whole file
    kMissing,     // nothing of that name
    kUnreadable,  // it cannot be opened or read (`error` says why)
    kDirectory,
    kNotRegular,  // a FIFO, a device, a socket
    kTooLarge,    // more than the bound, whatever it says its size is
  };
  Status status = Status::kMissing;
  std::string bytes;
  int error = 0;  // errno of kUnreadable
};

// Opens without blocking (a FIFO has no writer to wait for) and reads at
// most `maxBytes`. Symbolic links are followed unless `followLinks` is
// false: a link is then kUnreadable with ELOOP.
BoundedFile ReadBoundedFile(const std::string& path, size_t maxBytes, bool followLinks = true);

}  // namespace qor::host
