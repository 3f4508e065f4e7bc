// SPDX-License-Identifier: MIT
#include "platform/user/help_channel.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qor::user {
namespace {

constexpr size_t kMaxCommand = 64;
// Longer than the wait for a command, since the answer comes only when the listening program next
// calls Poll().
constexpr int kAnswerWaitMs = 1000;
constexpr int kCommandWaitMs = 200;

// A directory that is the user's alone: a real directory (not a link to
// one), owned by the user, that nobody else may enter.
bool PrivateDirectory(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 077) == 0;
}

// The kernel supplies the peer's user id, so the other end cannot simply claim one. Both the
// sender and the listener ask before they exchange anything.
bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

bool AddressOf(const std::string& path, sockaddr_un* address) {
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  // The terminator needs a byte too, so a path that exactly fills `sun_path` is refused rather
  // than cut short.
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

int Connect(const std::string& path) {
  sockaddr_un address;
  if (!AddressOf(path, &address)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Reads one line of at most kMaxCommand bytes, waiting up to `waitMs` in
// all; false on a timeout, an end before the line's end, or a line too long.
bool ReadLine(int fd, int waitMs, std::string* line) {
  line->clear();
  // At 64 bytes the loop runs once more to find the line's end; a 65th byte that is not a newline
  // ends it with false.
  while (line->size() <= kMaxCommand) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return false;
    char c;
    const ssize_t n = read(fd, &c, 1);
    if (n <= 0) return false;
    if (c == '\n') return true;
    *line += c;
  }
  return false;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // send() may take only part of the text, hence the loop. MSG_NOSIGNAL turns a peer that has
    // gone away into an error here instead of a SIGPIPE that would end the program.
    const ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string HelpChannelDirectory() {
  std::string base;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime && runtime[0] == '/' && PrivateDirectory(runtime)) {
    base = std::string(runtime) + "/qorhelp";
  } else {
    base = "/tmp/qorhelp-" + std::to_string(getuid());
  }
  // An existing directory is accepted at this point, but anyone can create names in /tmp, so its
  // owner and mode are checked before it is used.
  if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return PrivateDirectory(base) ? base : std::string();
}

std::string HelpChannelPath(const std::string& screenIdentity, const std::string& helpFile) {
  const std::string dir = HelpChannelDirectory();
  if (dir.empty()) return {};
  // FNV-1a over both names: the socket's name stays short whatever the
  // file's path, and different screens or files get different sockets.
  uint64_t hash = 0xcbf29ce484222325ull;
  // The newline keeps the two names apart: "ab" with "c" hashes differently from "a" with "bc".
  // Sender and listener must pass identical strings to arrive at the same socket.
  for (unsigned char c : screenIdentity + '\n' + helpFile) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "/%016llx.sock", static_cast<unsigned long long>(hash));
  const std::string path = dir + name;
  sockaddr_un address;
  return AddressOf(path, &address) ? path : std::string();
}

// True only when the listener has answered "ok". Connecting is not enough, because the system
// queues connections that nobody has accepted yet. The command must fit in kMaxCommand bytes and
// hold no newline, which would end it early.
bool SendHelpCommand(const std::string& path, const std::string& command) {
  const int fd = Connect(path);
  if (fd < 0) return false;
  std::string answer;
  const bool ok = SameUser(fd) && WriteAll(fd, command + "\n") &&
                  ReadLine(fd, kAnswerWaitMs, &answer) && answer == "ok";
  close(fd);
  return ok;
}

HelpChannelListener::~HelpChannelListener() {
  // `fd_` is set only by a Listen() that succeeded, so an object that found the channel taken does
  // not remove the other engine's socket.
  if (fd_ < 0) return;
  close(fd_);
  unlink(path_.c_str());
}

HelpChannelListener::Result HelpChannelListener::Listen(const std::string& path) {
  sockaddr_un address;
  if (fd_ >= 0 || !AddressOf(path, &address) || DirectoryOf(path) != HelpChannelDirectory()) {
    return Result::kFailed;
  }
  // Non-blocking, so that Poll() returns at once when no client is waiting.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return Result::kFailed;
  auto bindIt = [&] {
    return bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  };
  if (!bindIt()) {
    if (errno != EADDRINUSE) {
      close(fd);
      return Result::kFailed;
    }
    // A socket is there: another engine's, or one left by an engine that
    // died, which nobody answers on.
    if (const int probe = Connect(path); probe >= 0) {
      // The other engine sees this probe as a client that ends without a line, and its Poll()
      // drops it.
      close(probe);
      close(fd);
      return Result::kTaken;
    }
    // The socket's name outlives the process that bound it, and bind() fails for as long as the
    // name exists.
    unlink(path.c_str());
    if (!bindIt()) {
      close(fd);
      return Result::kFailed;
    }
  }
  if (listen(fd, 8) != 0) {
    close(fd);
    unlink(path.c_str());
    return Result::kFailed;
  }
  fd_ = fd;
  path_ = path;
  return Result::kListening;
}

// Hands over at most one command per call; others stay queued for the next. Clients of another
// user, or with an empty, late or overlong line, are closed and the next one is tried.
bool HelpChannelListener::Poll(std::string* command) {
  if (fd_ < 0) return false;
  for (;;) {
    const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    std::string line;
    // "ok" goes out before the caller sees the command, so it means received, not carried out. If
    // it cannot be sent, the command is dropped.
    const bool taken = SameUser(client) && ReadLine(client, kCommandWaitMs, &line) &&
                       !line.empty() && WriteAll(client, "ok\n");
    close(client);
    if (taken) {
      *command = line;
      return true;
    }
  }
}

}  // namespace qor::user
