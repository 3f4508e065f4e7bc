// SPDX-License-Identifier: MIT
// The help engine as a program: what it says about a file it cannot show,
// in its own message box, and the channel by which WinHelp reaches an
// engine that runs already.
#include "platform/help/help_engine.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/kernel/kernel.h"
#include "platform/user/help_channel.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::help {
namespace {

// Tries LoadHelpFile and RunHelpEngine on files that are missing, broken or locked, and drives the
// command channel over real Unix sockets. TempDir gives a test a fresh directory and deletes it
// with its contents when it goes out of scope. The HelpChannel fixture points XDG_RUNTIME_DIR at
// such a directory, from which the socket path is derived. A listener must be listening before a
// command is sent, and the test then polls it until the command arrives.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes over the X's in place, so the pattern is a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/qorhelp-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing it out of
    // the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string file = path_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::string path_;
};

TEST(HelpEngine, SaysWhyAFileCannotBeShown) {
  TempDir dir;
  const std::string bad = dir.Write("BAD.HLP", "no topic first\n");
  // A directory exists under the name asked for, yet the message expected is the one for a missing
  // file.
  mkdir((dir.Path() + "/DIR.HLP").c_str(), 0700);
  const struct {
    std::string argument;
    std::string message;
  } cases[] = {
      {dir.Path() + "/NOPE.HLP", "The help file NOPE.HLP cannot be found."},
      {dir.Path() + "/DIR.HLP", "The help file DIR.HLP cannot be found."},
      {bad, "The help file BAD.HLP is not a help file:\rline 1: text comes before the first @topic."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    std::string message;
    EXPECT_FALSE(LoadHelpFile(c.argument, &message));
    EXPECT_EQ(message, c.message);
  }
  const std::string good = dir.Write("GOOD.HLP", "@topic a The Only Topic\nText.\n");
  std::string message;
  const std::optional<HelpFile> file = LoadHelpFile(good, &message);
  ASSERT_TRUE(file);
  // GOOD.HLP has no @title, so the caption falls back to the file's name without its directory.
  EXPECT_EQ(CaptionOf(*file, good), "GOOD.HLP");
  EXPECT_EQ(file->topics[0].title, "The Only Topic");
}

TEST(HelpEngine, AnUnreadableFileIsReportedAsSuch) {
  if (getuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  const std::string locked = dir.Write("LOCKED.HLP", "@topic a A\n");
  // Mode 0 makes opening fail with EACCES, whose system text ends the message. The file can still
  // be deleted, since that takes rights on the directory.
  chmod(locked.c_str(), 0);
  std::string message;
  EXPECT_FALSE(LoadHelpFile(locked, &message));
  EXPECT_EQ(message, "The help file LOCKED.HLP cannot be read: Permission denied.");
}

// The engine shows its message in a box of its own, captioned "Help", and
// ends once it is confirmed.
TEST(HelpEngine, AMissingFileGetsTheEnginesOwnMessageBox) {
  // Static, so that the lambdas can reach them without captures; cleared first because statics
  // outlive one run of the test.
  static std::string caption, text;
  static int exitCode = -1;
  caption.clear();
  text.clear();
  qor::testing::RunOnScreen(640, 480, [] {
    // Scheduled before RunHelpEngine is called, because that call does not return until the box is
    // confirmed.
    qor::testing::Later(100, [] {
      const HWND box = GetActiveWindow();
      char buffer[256] = {};
      GetWindowText(box, buffer, sizeof buffer);
      caption = buffer;
      GetDlgItemText(box, qor::user::kMessageBoxTextId, buffer, sizeof buffer);
      text = buffer;
      qor::testing::PressKey(VK_RETURN, '\r');
    });
    qor::testing::Deadline(5000);
    exitCode = RunHelpEngine({"/nowhere/QORSCR.HLP"});
    return 0;
  });
  EXPECT_EQ(caption, "Help");
  EXPECT_EQ(text, "The help file QORSCR.HLP cannot be found.");
  EXPECT_EQ(exitCode, 1);
}

class HelpChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    chmod(runtime_.Path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
    // A home of the test's own, for the cache folder.
    savedHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home_.Path().c_str(), 1);
    unsetenv("XDG_CACHE_HOME");
  }
  void TearDown() override {
    unsetenv("XDG_RUNTIME_DIR");
    setenv("HOME", savedHome_.c_str(), 1);
  }

  TempDir runtime_;
  TempDir home_;
  std::string savedHome_;
};

// A sender of the test's own, connected to `path`.
int ConnectTo(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

std::string Answer(int fd) {
  char answer[8] = {};
  const ssize_t n = read(fd, answer, sizeof answer - 1);
  return n < 0 ? "(error)" : std::string(answer, static_cast<size_t>(n));
}

// The engine reads what a sender has sent whenever it looks, without
// waiting for the rest: a line in pieces gets through, and a sender that
// takes longer than its time in all is dropped, holding up nobody after it.
TEST_F(HelpChannel, ASlowSenderHoldsUpNothingAndGetsItsTimeInAll) {
  const std::string path = qor::user::HelpChannelPath("x11\n:5\n", "QORSCR.HLP");
  qor::user::HelpChannelListener listener;
  ASSERT_EQ(listener.Listen(path), qor::user::HelpChannelListener::Result::kListening);
  auto now = std::chrono::steady_clock::time_point{};
  listener.clock = [&now] { return now; };
  std::string command;

  const int pieces = ConnectTo(path);
  ASSERT_EQ(write(pieces, "cont", 4), 4);
  EXPECT_FALSE(listener.Poll(&command));
  now += std::chrono::milliseconds(300);
  ASSERT_EQ(write(pieces, "ents\n", 5), 5);
  EXPECT_TRUE(listener.Poll(&command));
  EXPECT_EQ(command, "contents");
  EXPECT_EQ(Answer(pieces), "ok\n");
  close(pieces);

  const int slow = ConnectTo(path);
  ASSERT_EQ(write(slow, "c", 1), 1);
  EXPECT_FALSE(listener.Poll(&command));
  now += qor::user::HelpChannelListener::kRequestTime;
  const int next = ConnectTo(path);
  ASSERT_EQ(write(next, "quit\n", 5), 5);
  EXPECT_TRUE(listener.Poll(&command));
  EXPECT_EQ(command, "quit");
  EXPECT_EQ(Answer(next), "ok\n");
  EXPECT_EQ(Answer(slow), "") << "dropped: its end closed, no answer";
  close(slow);
  close(next);
}

TEST_F(HelpChannel, ACommandReachesTheListenerAndIsAnswered) {
  const std::string path = qor::user::HelpChannelPath("x11\n:0\n", "/usr/share/qorscr/QORSCR.HLP");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  ASSERT_EQ(path.rfind(runtime_.Path() + "/qorhelp/", 0), 0u) << path;
  // Another screen or file is another engine.
  EXPECT_NE(path, qor::user::HelpChannelPath("x11\n:1\n", "/usr/share/qorscr/QORSCR.HLP"));
  EXPECT_NE(path, qor::user::HelpChannelPath("x11\n:0\n", "/usr/share/qorscr/OTHER.HLP"));
  EXPECT_FALSE(qor::user::SendHelpCommand(path, "contents"));  // nobody listens yet

  qor::user::HelpChannelListener listener;
  ASSERT_EQ(listener.Listen(path), qor::user::HelpChannelListener::Result::kListening);
  qor::user::HelpChannelListener second;
  EXPECT_EQ(second.Listen(path), qor::user::HelpChannelListener::Result::kTaken);
  std::string command;
  EXPECT_FALSE(listener.Poll(&command));

  bool answered = false;
  // The sender has its own thread so that this one can keep polling while the command is sent and
  // answered.
  std::thread sender([&] { answered = qor::user::SendHelpCommand(path, "contents"); });
  while (!listener.Poll(&command)) {
  }
  // Joining first makes the thread's write to answered visible here; reading it earlier would be a
  // data race.
  sender.join();
  EXPECT_TRUE(answered);
  EXPECT_EQ(command, "contents");
}

TEST_F(HelpChannel, ASocketLeftByAnEngineThatDiedIsTakenOver) {
  // bind creates the socket file but no directories, so the directory must exist once this
  // returns.
  const std::string path = qor::user::HelpChannelPath("headless\n", "/x/QORSCR.HLP");
  // A socket bound and never listened on nor removed, as a killed engine
  // leaves it.
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing does not remove the socket file: the name stays in use with nobody behind it, and a
  // plain bind to it would fail.
  close(fd);
  qor::user::HelpChannelListener listener;
  EXPECT_EQ(listener.Listen(path), qor::user::HelpChannelListener::Result::kListening);
}

// Without a private runtime folder the channel lives in the user's cache
// folder, not in /tmp where another user may have made the name first.
// A folder that is not private is said once.
TEST_F(HelpChannel, ADirectoryOthersMayEnterIsNotUsed) {
  chmod(runtime_.Path().c_str(), 0777);
  EXPECT_EQ(qor::user::HelpChannelDirectory(), home_.Path() + "/.cache/qorhelp");
  chmod(runtime_.Path().c_str(), 0700);
  mkdir((runtime_.Path() + "/qorhelp").c_str(), 0755);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(qor::user::HelpChannelDirectory(), "");
  EXPECT_EQ(qor::user::HelpChannelDirectory(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            std::string(qor::kernel::ProgramName()) + ": " + runtime_.Path() +
                "/qorhelp is not the user's private folder: each Help opens a window of its own\n");
  EXPECT_EQ(qor::user::HelpChannelPath("x11\n", "QORSCR.HLP"), "");
  qor::user::HelpChannelListener listener;
  EXPECT_EQ(listener.Listen(runtime_.Path() + "/qorhelp/a.sock"),
            qor::user::HelpChannelListener::Result::kFailed);
}

}  // namespace
}  // namespace qor::help
