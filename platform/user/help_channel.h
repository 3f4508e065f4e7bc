// SPDX-License-Identifier: MIT
// How WinHelp finds a help engine that already shows a file: every engine
// that WinHelp starts listens on a Unix socket of its own, named after the
// screen it shows on and the file it shows, in a directory only the user
// can enter. WinHelp sends a command there ("contents", "quit") and the
// engine answers "ok"; with no answer WinHelp starts an engine.
//
// Both ends check that the other runs as the same user, and the directory
// is used only when it belongs to the user and nobody else may enter it:
// $XDG_RUNTIME_DIR/qorhelp, else qorhelp in the user's cache folder
// ($XDG_CACHE_HOME, else ~/.cache), else /tmp/qorhelp-UID. A directory
// that is there but not safe is said once on standard error: without it
// every Help opens a window of its own.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace qor::user {

// The directory, made when it is missing; empty when it is not safe or
// cannot be made (WinHelp then starts a new engine every time).
std::string HelpChannelDirectory();

// The socket of the engine for `helpFile` on the screen named by
// `screenIdentity`; empty without a directory.
std::string HelpChannelPath(const std::string& screenIdentity, const std::string& helpFile);

// Sends `command` to the engine at `path` and waits for its answer; false
// when nobody listens there, the listener is another user, or it does not
// answer within a second.
bool SendHelpCommand(const std::string& path, const std::string& command);

// The engine's end: listens at `path` from Listen until it is destroyed,
// then removes the socket.
class HelpChannelListener {
 public:
  enum class Result {
    kListening,
    // Another engine listens there already: this one should hand its
    // command over with SendHelpCommand and end.
    kTaken,
    kFailed,
  };

  HelpChannelListener() = default;
  ~HelpChannelListener();
  HelpChannelListener(const HelpChannelListener&) = delete;
  HelpChannelListener& operator=(const HelpChannelListener&) = delete;

  // `path` must lie in HelpChannelDirectory().
  Result Listen(const std::string& path);
  // Takes the next command sent, if one is complete, and answers it; false
  // when none is. Never waits: what a sender has not sent yet is read on a
  // later call, and a sender gets kRequestTime in all for its whole line,
  // after which it is dropped, so a slow one holds up nothing.
  bool Poll(std::string* command);

  static constexpr std::chrono::milliseconds kRequestTime{500};
  static constexpr size_t kMaxWaitingSenders = 16;

  // The clock the senders' time is measured by (a test's own, or the
  // system's steady clock).
  std::function<std::chrono::steady_clock::time_point()> clock = &std::chrono::steady_clock::now;

 private:
  struct Sender {
    int fd;
    std::chrono::steady_clock::time_point deadline;
    std::string line;
  };
  void DropSender(size_t index);

  int fd_ = -1;
  std::string path_;
  std::vector<Sender> senders_;
};

}  // namespace qor::user
