// SPDX-License-Identifier: MIT
// qorscr.scr under Wine on a private Xvfb, for the Wine tests: the Windows
// build's programs started in the tests' Wine prefix with a Windows
// directory of the test's own, xdotool to drive them, screenshots to check
// them, and renders of the Linux build to compare with.
#pragma once

#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_windows_directory.h"
#include "tests/support/xvfb_server.h"

namespace qor::testing {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;
// Seconds; only reached when something is broken. Wine takes a few seconds
// to start a program.
inline constexpr double kPatience = 60.0;

class WineSaverTest : public ::testing::Test {
 protected:
  // Skips, with the reason, without Wine, the prefix, the Windows build,
  // Xvfb or xdotool.
  void SetUp() override;
  // Ends every program of the prefix and its wineserver.
  void TearDown() override;

  // Starts a program of the Windows build ("qorscr.scr", "preview_window.exe")
  // under Wine, the time of day standing at the reading for `seed`.
  void StartWindows(ChildProcess& process, const std::string& program,
                    const std::vector<std::string>& args, uint32_t seed = 0);
  // The same from another folder than the Windows build's.
  void StartWindowsFrom(ChildProcess& process, const std::string& folder,
                        const std::string& program, const std::vector<std::string>& args,
                        uint32_t seed = 0);
  // The Windows build's folder.
  const std::string& ProgramsDir() const { return programs_; }
  void ExpectExitCode(ChildProcess& process, int expected);
  // Runs a program of the Wine prefix ("reg", "cmd") to its end; its exit
  // code.
  int RunInWine(const std::vector<std::string>& args);

  // A path of this machine as Wine's programs name it (drive Z: is /).
  static std::string WindowsPath(const std::string& path);

  // The saver's first picture as `qorfract render --seed` draws it on a
  // screen of that size, with this test's settings.
  std::vector<uint32_t> Render(uint32_t seed, int width, int height);

  Screenshot Shot();
  int Xdotool(const std::string& args);
  // Waits until the window named `title` is shown and has the keyboard, so
  // that what xdotool types next reaches it.
  void WaitForKeyboard(const std::string& title);

  XvfbServer server_;
  Display* viewer_ = nullptr;
  qor::testing::TemporaryWindowsDirectory windowsDir_;
  ChildProcess saver_;
  // NAME=value settings for the programs StartWindows starts, after (and
  // so in place of) the fixture's own.
  std::vector<std::string> environment_;

 private:
  std::string programs_;
  bool started_ = false;
};

// How many pixels of the `width` x `height` rectangle at (x, y) of `shot`
// differ from `expected` (rows packed); every pixel when it does not fit.
int Differences(const Screenshot& shot, int x, int y, const std::vector<uint32_t>& expected,
                int width, int height);

}  // namespace qor::testing
