// SPDX-License-Identifier: MIT
#include "platform/host/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/file_descriptor.h"

namespace qor::host {
namespace {

// Builds the result from scratch on each failure, so ReadBoundedFile never hands back a partly
// filled `bytes`, even when the failure comes after several chunks.
BoundedFile Failed(BoundedFile::Status status, int error = 0) {
  BoundedFile file;
  file.status = status;
  file.error = error;
  return file;
}

}  // namespace

BoundedFile ReadBoundedFile(const std::string& path, size_t maxBytes, bool followLinks) {
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                                                   (followLinks ? 0 : O_NOFOLLOW)));
  const int fd = file.get();
  if (fd < 0) {
    return Failed(errno == ENOENT ? BoundedFile::Status::kMissing
                                  : BoundedFile::Status::kUnreadable,
                  errno);
  }
  struct stat info;
  if (fstat(fd, &info) != 0) return Failed(BoundedFile::Status::kUnreadable, errno);
  if (S_ISDIR(info.st_mode)) return Failed(BoundedFile::Status::kDirectory);
  if (!S_ISREG(info.st_mode)) return Failed(BoundedFile::Status::kNotRegular);
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    return Failed(BoundedFile::Status::kTooLarge);
  }
  BoundedFile whole;
  whole.status = BoundedFile::Status::kRead;
  whole.bytes.reserve(static_cast<size_t>(info.st_size));
  // The size may change while we read: the bound holds whatever it said.
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failed(BoundedFile::Status::kUnreadable, errno);
    }
    if (got == 0) break;
    if (whole.bytes.size() + static_cast<size_t>(got) > maxBytes) {
      return Failed(BoundedFile::Status::kTooLarge);
    }
    whole.bytes.append(chunk, static_cast<size_t>(got));
  }
  return whole;
}

}  // namespace qor::host
