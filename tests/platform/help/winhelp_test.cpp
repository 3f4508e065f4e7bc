// SPDX-License-Identifier: MIT
// WinHelp from a program on the headless screen: it finds QORSCR.HLP and
// qorhelp where the program's files are installed (the build tree's
// share/qorscr and libexec/qorscr beside the program's folder), starts the
// real engine on a headless screen of its own without waiting for it, and
// a second call goes to the engine that listens already.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/testing.h"
#include "platform/help/help_engine.h"
#include "platform/help/help_window.h"
#include "platform/host/headless/png.h"
#include "platform/user/help_channel.h"
#include "platform/user/winhelp_search.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::help {
namespace {

class WinHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qorhelp-winhelp-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::filesystem::create_directory(dir_ + "/runtime");
    chmod((dir_ + "/runtime").c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", (dir_ + "/runtime").c_str(), 1);
    // The windows directory holds nothing: the help file is the installed one.
    setenv("QORSCR_WINDIR", dir_.c_str(), 1);
    qor::kernel::testing::SetModuleFileName(QORSCR_PATH);
  }
  void TearDown() override {
    qor::kernel::testing::SetModuleFileName("");
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("QORSCR_WINDIR");
    unsetenv("QORSCR_HELP_SCRIPT");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string dir_;
};

std::vector<uint32_t> ReadShot(const std::string& path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  EXPECT_TRUE(host::ReadRgbPng(path, &pixels, &w, &h)) << path;
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  return pixels;
}

void Settle() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

TEST_F(WinHelpTest, FindsTheInstalledFileAndEngine) {
  const std::string root = std::filesystem::path(QORSCR_PATH).parent_path().parent_path();
  std::string file, engine;
  qor::testing::RunOnScreen(640, 480, [&] {
    file = qor::user::FindHelpFile("QORSCR.HLP");
    engine = qor::user::FindHelpEngine();
    // A bare name in any case; a name that is nowhere is not looked for in
    // the current folder.
    EXPECT_EQ(qor::user::FindHelpFile("qorscr.hlp"), file);
    EXPECT_EQ(qor::user::FindHelpFile("NOWHERE.HLP"), "");
    return 0;
  });
  EXPECT_EQ(file, std::filesystem::canonical(root + "/share/qorscr/QORSCR.HLP").string());
  EXPECT_EQ(engine, std::filesystem::canonical(root + "/libexec/qorscr/qorhelp").string());
}

// The engine's screenshots are compared with the same window made here:
// the child shows the contents, a jump's topic after Tab and Return, and
// the contents again after Backspace.
TEST_F(WinHelpTest, StartsTheEngineAtTheContentsAndDoesNotWait) {
  const std::string script = dir_ + "/help-script.txt";
  std::ofstream(script) << "wait 300\nscreenshot " << dir_ << "/contents.png\n"
                        << "key Tab\nkey Return\nwait 100\nscreenshot " << dir_ << "/jump.png\n"
                        << "key Backspace\nwait 100\nscreenshot " << dir_ << "/back.png\n"
                        << "key Alt+F4\n";
  setenv("QORSCR_HELP_SCRIPT", script.c_str(), 1);
  pid_t engine = -1;
  std::string helpFile;
  qor::testing::RunOnScreen(640, 480, [&] {
    helpFile = qor::user::FindHelpFile("QORSCR.HLP");
    EXPECT_EQ(WinHelp(0, "QORSCR.HLP", HELP_INDEX, 0), TRUE);
    engine = qor::user::LastHelpEngineProcess();
    return 0;
  });
  ASSERT_GT(engine, 0);
  int status = 0;
  ASSERT_EQ(waitpid(engine, &status, 0), engine);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::vector<uint32_t> contents, jump;
  qor::testing::RunOnScreen(640, 480, [&] {
    std::string message;
    std::optional<HelpFile> file = LoadHelpFile(helpFile, &message);
    EXPECT_TRUE(file) << message;
    if (!file) return 1;
    HelpWindow window(*file, CaptionOf(*file, helpFile));
    EXPECT_TRUE(window.Create());
    Settle();
    qor::testing::TheScreen()->ComposeScreen(contents);
    window.Go(window.View().Layout().hotspots[0].target);
    Settle();
    qor::testing::TheScreen()->ComposeScreen(jump);
    return 0;
  });
  EXPECT_TRUE(ReadShot(dir_ + "/contents.png") == contents);
  EXPECT_TRUE(ReadShot(dir_ + "/jump.png") == jump);
  EXPECT_TRUE(ReadShot(dir_ + "/back.png") == contents);
  EXPECT_FALSE(contents == jump);
}

// With an engine listening for the file, WinHelp hands it the command and
// starts nothing; HELP_QUIT goes the same way, and with nobody listening
// starts nothing either.
TEST_F(WinHelpTest, ASecondCallGoesToTheEngineThatListens) {
  std::vector<std::string> heard;
  qor::testing::RunOnScreen(640, 480, [&] {
    const std::string channel = qor::user::EngineChannel(qor::user::FindHelpFile("QORSCR.HLP"));
    EXPECT_NE(channel, "");
    EXPECT_EQ(WinHelp(0, "QORSCR.HLP", HELP_QUIT, 0), TRUE);
    EXPECT_EQ(qor::user::LastHelpEngineProcess(), -1);

    qor::user::HelpChannelListener listener;
    EXPECT_EQ(listener.Listen(channel), qor::user::HelpChannelListener::Result::kListening);
    for (UINT command : {HELP_INDEX, HELP_QUIT}) {
      std::thread engine([&] {
        std::string got;
        while (!listener.Poll(&got)) {
        }
        heard.push_back(got);
      });
      EXPECT_EQ(WinHelp(0, "QORSCR.HLP", command, 0), TRUE);
      engine.join();
    }
    EXPECT_EQ(qor::user::LastHelpEngineProcess(), -1);
    // Commands no engine serves.
    EXPECT_EQ(WinHelp(0, "QORSCR.HLP", HELP_CONTEXT, 5), FALSE);
    EXPECT_EQ(WinHelp(0, nullptr, HELP_INDEX, 0), FALSE);
    return 0;
  });
  EXPECT_EQ(heard, (std::vector<std::string>{"contents", "quit"}));
}

// An engine started while another shows the file hands the contents
// command over and ends at once.
TEST_F(WinHelpTest, ASecondEngineHandsOverAndEnds) {
  const std::string channel = qor::user::HelpChannelPath("second engine", "QORSCR.HLP");
  qor::user::HelpChannelListener first;
  ASSERT_EQ(first.Listen(channel), qor::user::HelpChannelListener::Result::kListening);
  setenv("QORSCR_HELP_CHANNEL", channel.c_str(), 1);
  std::string heard;
  std::thread listening([&] {
    while (!first.Poll(&heard)) {
    }
  });
  int code = -1;
  qor::testing::RunOnScreen(640, 480, [&] {
    code = RunHelpEngine({qor::user::FindHelpFile("QORSCR.HLP")});
    EXPECT_EQ(GetActiveWindow(), 0);  // no window of its own
    return 0;
  });
  listening.join();
  unsetenv("QORSCR_HELP_CHANNEL");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(heard, "contents");
}

}  // namespace
}  // namespace qor::help
