// SPDX-License-Identifier: MIT
#include "tools/rc/resource_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qor::rc {
namespace {

// Reads one named file below a folder into memory, or gives a reason in `why`. The name is checked
// as text first, then folder and file are resolved to canonical paths, and Inside compares these
// part by part, so that /a/rcx is not taken to lie in /a/rc. The kind of file is then checked on
// the open descriptor, before any byte is read.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
  auto f = folder.begin();
  auto p = file.begin();
  for (; f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // a trailing separator
    if (p == file.end() || *f != *p) return false;
  }
  // The folder itself does not count: the name "." resolves to it and is refused.
  return p != file.end();
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadResourceFile(const std::filesystem::path& folder,
                                                     const std::string& name, std::string* why) {
  const std::filesystem::path relative(name);
  bool climbs = relative.empty() || relative.is_absolute() || relative.has_root_name();
  for (const std::filesystem::path& part : relative) climbs = climbs || part == "..";
  std::error_code error;
  const std::filesystem::path base = std::filesystem::canonical(folder.empty() ? "." : folder, error);
  // A missing file gets through here, as weakly_canonical needs only the leading part to exist;
  // open then gives the reason. After a failed canonical the call is skipped, since its success
  // would clear `error`.
  const std::filesystem::path file =
      climbs || error ? std::filesystem::path() : std::filesystem::weakly_canonical(base / relative, error);
  if (climbs || error || !Inside(base, file)) {
    *why = "it lies outside the script's folder";
    return std::nullopt;
  }
  // Without blocking: a FIFO put there must not stop the build.
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info;
  std::optional<std::vector<uint8_t>> bytes;
  if (fstat(fd, &info) != 0) {
    *why = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    *why = "it is not a regular file";
  } else {
    // Read one byte past the bound: the size a file reports can be wrong.
    std::vector<uint8_t> read(kMaxResourceFileBytes + 1);
    size_t got = 0;
    ssize_t n = 0;
    while (got < read.size() && (n = ::read(fd, read.data() + got, read.size() - got)) != 0) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      got += static_cast<size_t>(n);
    }
    if (n < 0) {
      *why = std::strerror(errno);
    } else if (got > kMaxResourceFileBytes) {
      *why = "it is larger than " + std::to_string(kMaxResourceFileBytes >> 20) + " MiB";
    } else {
      // An empty file gives an empty vector, which is still a result, unlike nullopt.
      read.resize(got);
      bytes = std::move(read);
    }
  }
  close(fd);
  return bytes;
}

}  // namespace qor::rc
