// SPDX-License-Identifier: MIT
#include "platform/kernel/profile_write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <string_view>

#include "platform/host/printable_text.h"
#include "platform/kernel/kernel.h"

namespace qor::kernel {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own walk allows

void AppendParts(std::string_view path, std::deque<std::string>& parts, bool atFront) {
  std::deque<std::string> found;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) found.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (atFront) {
    parts.insert(parts.begin(), found.begin(), found.end());
  } else {
    parts.insert(parts.end(), found.begin(), found.end());
  }
}

bool TrustedOwner(const struct stat& info) { return info.st_uid == 0 || info.st_uid == geteuid(); }

// Nobody else can take a name out of the folder or put another in its
// place (the sticky bit keeps each user to the names of their own).
bool TrustedFolder(const struct stat& info) {
  return TrustedOwner(info) && ((info.st_mode & 022) == 0 || (info.st_mode & S_ISVTX) != 0);
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

std::optional<std::string> ProfileWriteTarget(const std::string& path) {
  std::deque<std::string> parts;
  std::string walked = "/";  // the resolved path so far
  if (path.empty() || path.front() != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return path;
    AppendParts(cwd, parts, false);
  }
  AppendParts(path, parts, false);

  int links = 0;
  std::string unsafe;  // the first link or folder someone else could change
  while (!parts.empty()) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      const size_t slash = walked.rfind('/');
      walked = slash == 0 ? "/" : walked.substr(0, slash);
      continue;
    }
    struct stat info;
    if (unsafe.empty() && lstat(walked.c_str(), &info) == 0 && !TrustedFolder(info)) unsafe = walked;
    const std::string next = Joined(walked, part);
    if (lstat(next.c_str(), &info) != 0) {
      // What is missing is made by this writer: the rest of the path as it is.
      walked = next;
      for (const std::string& rest : parts) walked = Joined(walked, rest);
      break;
    }
    if (!S_ISLNK(info.st_mode)) {
      walked = next;
      continue;
    }
    if (++links > kMaxLinks) {
      errno = ELOOP;
      return std::nullopt;
    }
    if (unsafe.empty() && !TrustedOwner(info)) unsafe = next;
    char target[PATH_MAX];
    const ssize_t length = readlink(next.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) {
      errno = ENAMETOOLONG;
      return std::nullopt;
    }
    const std::string_view to(target, static_cast<size_t>(length));
    if (to.front() == '/') walked.assign(1, '/');
    AppendParts(to, parts, true);
  }
  if (links == 0) return path;
  if (!unsafe.empty()) {
    std::fprintf(stderr, "%s: %s is a link, and %s on its way can be changed by another user: not followed\n",
                 ProgramName(), qor::host::PrintableText(path).c_str(),
                 qor::host::PrintableText(unsafe).c_str());
    errno = EPERM;
    return std::nullopt;
  }
  return walked;
}

}  // namespace qor::kernel
