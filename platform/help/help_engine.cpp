// SPDX-License-Identifier: MIT
#include "platform/help/help_engine.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/help/help_window.h"
#include "platform/user/help_channel.h"
#include "platform/user/winhelp_search.h"
#include "platform/windows.h"

namespace qor::help {
namespace {

constexpr UINT kChannelTimer = 1;
// A command from another process can wait about this long before the window acts on it.
constexpr DWORD kChannelPollMs = 100;

// Gives "a.hlp" for "docs/a.hlp" and returns a name without a slash unchanged.
std::string NameOf(const std::string& argument) {
  const size_t slash = argument.rfind('/');
  return slash == std::string::npos ? argument : argument.substr(slash + 1);
}

// Reads a whole regular file of at most kMaxHelpFileBytes; false with errno
// set when that cannot be done.
bool ReadWhole(const std::string& path, std::string* text) {
#ifdef _WIN32
  // Bytes as they are: Windows reads a file as text unless told.
  const int fd = open(path.c_str(), O_RDONLY | O_BINARY);
#else
  // O_CLOEXEC keeps the descriptor from being inherited by programs this process starts.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  // Anything but a regular file is refused before the first read, and is reported as a directory
  // whatever it is.
  if (ok && !S_ISREG(st.st_mode)) {
    errno = EISDIR;
    ok = false;
  }
  if (ok && static_cast<uint64_t>(st.st_size) > kMaxHelpFileBytes) {
    errno = EFBIG;
    ok = false;
  }
  char buffer[65536];
  while (ok) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is repeated; other errors fail, and 0 bytes marks the end of
    // the file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    text->append(buffer, static_cast<size_t>(n));
    // Checked again while reading because the file can grow after fstat measured it.
    if (text->size() > kMaxHelpFileBytes) {
      errno = EFBIG;
      ok = false;
    }
  }
  // close may change errno, and LoadHelpFile builds its message from the value left here.
  const int saved = errno;
  close(fd);
  errno = saved;
  return ok;
}

// The window the channel's commands go to, while the engine runs.
HelpWindow*& ServedWindow() {
  static HelpWindow* window = nullptr;
  return window;
}
qor::user::HelpChannelListener*& Listener() {
  static qor::user::HelpChannelListener* listener = nullptr;
  return listener;
}

// A timer callback gets no pointer of the caller's, so the listener and window come from the two
// statics. The loop takes every waiting command in one tick and checks both pointers before each.
void PollChannel(HWND, UINT, UINT, DWORD) {
  std::string command;
  while (Listener() && ServedWindow() && Listener()->Poll(&command)) {
    ServedWindow()->Command(command);
  }
}

}  // namespace

// Each stage has its own message: finding the file, reading it, parsing it. Messages show only the
// file's name, not its path, and a parse error gives a line number only when it is above 0.
std::optional<HelpFile> LoadHelpFile(const std::string& argument, std::string* message) {
  const std::string path = qor::user::FindHelpFile(argument);
  const std::string shown = NameOf(argument);
  if (path.empty()) {
    *message = "The help file " + shown + " cannot be found.";
    return std::nullopt;
  }
  std::string text;
  if (!ReadWhole(path, &text)) {
    *message = "The help file " + shown + " cannot be read: " + std::strerror(errno) + ".";
    return std::nullopt;
  }
  HelpFileError error;
  std::optional<HelpFile> file = ParseHelpFile(text, &error);
  if (!file) {
    *message = "The help file " + shown + " is not a help file:\r" +
               (error.line > 0 ? "line " + std::to_string(error.line) + ": " : std::string()) +
               error.reason + ".";
  }
  return file;
}

std::string CaptionOf(const HelpFile& file, const std::string& argument) {
  return file.title.empty() ? NameOf(argument) : file.title;
}

// The file is loaded before the channel is tried, so a bad file is reported here even if another
// engine is already running.
int RunHelpEngine(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty()) {
    std::fprintf(stderr, "usage: %s FILE\n", qor::user::kHelpEngineName);
    return 2;
  }
  std::string message;
  std::optional<HelpFile> file = LoadHelpFile(args[0], &message);
  if (!file) {
    MessageBox(0, message.c_str(), kEngineCaption, MB_OK | MB_ICONEXCLAMATION);
    return 1;
  }

  qor::user::HelpChannelListener listener;
  const char* channel = std::getenv("QORSCR_HELP_CHANNEL");
  // The program ends here only if the channel is taken and the command was sent. If no channel is
  // named, or sending fails, it opens a window of its own.
  if (channel && *channel &&
      listener.Listen(channel) == qor::user::HelpChannelListener::Result::kTaken &&
      qor::user::SendHelpCommand(channel, "contents")) {
    return 0;  // the engine there shows the file already, and now its contents
  }

  // Taken before the next line moves the file's contents, title included, into the window.
  const std::string caption = CaptionOf(*file, args[0]);
  auto window = std::make_unique<HelpWindow>(std::move(*file), caption);
  if (!window->Create()) {
    std::fprintf(stderr, "%s: the help window cannot be made\n", qor::kernel::ProgramName());
    return 1;
  }
  // Both pointers are set before the timer starts, so its first tick already finds them.
  ServedWindow() = window.get();
  Listener() = &listener;
  // A timer without a window gets its identifier from SetTimer, so the returned value is the one
  // KillTimer needs.
  const UINT timer = SetTimer(0, kChannelTimer, kChannelPollMs, &PollChannel);
  MSG msg;
  // GetMessage returns 0 for WM_QUIT, which ends the loop.
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // The timer stops and the pointers are cleared while the window and listener still exist; both
  // are locals destroyed on return.
  KillTimer(0, timer);
  ServedWindow() = nullptr;
  Listener() = nullptr;
  return 0;
}

}  // namespace qor::help
