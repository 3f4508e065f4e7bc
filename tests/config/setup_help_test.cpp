// SPDX-License-Identifier: MIT
// The setup dialog's Help on the headless screen: it starts the real help
// engine, which finds QORSCR.HLP where the program is installed and shows
// it at its contents on a headless screen of its own (its script takes the
// screenshot); the dialog goes on meanwhile. Without the help file the
// engine shows its own message instead.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel/testing.h"
#include "platform/help/help_engine.h"
#include "platform/host/headless/png.h"
#include "platform/user/winhelp_search.h"
#include "tests/config/setup_harness.h"
#include "tests/support/in_process_program.h"

namespace qor::config {
namespace {

// The harness of the tests below.
using namespace qor::testing;

class SetupHelpTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    runtime_ = Dir() + "/runtime";
    std::filesystem::create_directory(runtime_);
    chmod(runtime_.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    setenv("QORSCR_HELP_SCRIPT", (Dir() + "/help-script.txt").c_str(), 1);
  }
  void TearDown() override {
    qor::kernel::testing::SetModuleFileName("");
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("QORSCR_HELP_SCRIPT");
    SetupTest::TearDown();
  }

  // The help engine's script: a screenshot once it is shown, then the key
  // that closes what it shows.
  void WriteHelpScript(const char* closeKey) {
    std::ofstream(Dir() + "/help-script.txt")
        << "wait 300\nscreenshot " << Dir() << "/help.png\nkey " << closeKey << "\n";
  }

  // Presses Help, looks that the dialog is still there, ends it with
  // Escape, and waits for the engine it started; returns its exit code.
  int PressHelpAndWaitForTheEngine() {
    pid_t engine = -1;
    bool dialogStays = false;
    EXPECT_EQ(RunSetup({ClickOn(SetupDialog::kHelpButton), Look([&] {
                          engine = qor::user::LastHelpEngineProcess();
                          dialogStays = SetupWindow() != 0 && GetActiveWindow() == SetupWindow();
                        }),
                        Press(VK_ESCAPE)}),
              0);
    EXPECT_TRUE(dialogStays);
    EXPECT_GT(engine, 0);
    if (engine <= 0) return -1;
    int status = 0;
    EXPECT_EQ(waitpid(engine, &status, 0), engine);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<uint32_t> Shot() {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(host::ReadRgbPng(Dir() + "/help.png", &pixels, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    return pixels;
  }

  std::string runtime_;
};

// The screen of the help engine run here on a 640 x 480 headless screen,
// as it stands once the engine is shown.
std::vector<uint32_t> EngineScreen(const std::string& argument) {
  std::vector<uint32_t> screen;
  qor::testing::RunOnScreen(640, 480, [&] {
    qor::testing::Later(100, [&] {
      qor::testing::TheScreen()->ComposeScreen(screen);
      PostQuitMessage(0);
    });
    qor::help::RunHelpEngine({argument});
    return 0;
  });
  return screen;
}

TEST_F(SetupHelpTest, HelpOpensTheInstalledHelpFileAtItsContents) {
  qor::kernel::testing::SetModuleFileName(QORSCR_PATH);
  WriteHelpScript("Alt+F4");
  EXPECT_EQ(PressHelpAndWaitForTheEngine(), 0);
  const std::string installed = std::filesystem::path(QORSCR_PATH).parent_path().string() +
                                "/../share/qorscr/QORSCR.HLP";
  EXPECT_TRUE(Shot() == EngineScreen(std::filesystem::canonical(installed).string()));
}

// A program installed without its help file: the engine beside it says so
// in its own message box, and ends when it is answered.
TEST_F(SetupHelpTest, AMissingHelpFileGetsTheEnginesMessage) {
  const std::string bin = Dir() + "/bin";
  std::filesystem::create_directory(bin);
  std::filesystem::create_symlink(QORHELP_PATH, bin + "/qorhelp");
  qor::kernel::testing::SetModuleFileName(bin + "/qorscr");
  WriteHelpScript("Return");
  EXPECT_EQ(PressHelpAndWaitForTheEngine(), 1);
  EXPECT_TRUE(Shot() == EngineScreen("QORSCR.HLP"));
}

}  // namespace
}  // namespace qor::config
