// SPDX-License-Identifier: MIT
// The real saver under Xvfb, for the display tests: a private X server
// with a white desktop, a Windows directory of the test's own with known
// settings, the saver started as a user or a daemon would start it, xdotool
// to drive it and xwd screenshots to check it.
#pragma once

#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/screenshot.h"
#include "tests/support/shown_window.h"
#include "tests/support/temp_windows_directory.h"
#include "tests/support/xvfb_server.h"

namespace qor::testing {

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;
inline constexpr double kPatience = 30.0;  // seconds; only reached when something is broken

class QorscrDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces CONTROL.INI's section with these lines (CR LF added). The
  // default: one colour, short morphs, no new picture for ten minutes, no
  // password.
  void WriteSettings(const std::vector<std::string>& lines);

  // `blocked` signals start blocked, as a parent that blocks them leaves them.
  void StartSaver(std::vector<std::string> args = {}, const std::vector<int>& blocked = {});

  // The saver's window: viewable, override-redirect, covering the screen.
  bool SaverWindowShown();
  void WaitForSaverWindow();

  // xwd gives up when a window it reads goes away under it (the saver
  // replaces its first window as it covers the screen): take it again. A
  // screenshot that never comes is a failure with a full-size image of a
  // colour no screen shows, so the checks that follow fail rather than crash.
  Screenshot Shot();

  int Xdotool(const std::string& args);
  void ExpectExitCode(int expected);

  // The saver's first picture once its morph has ended (six frames; then
  // it rests for ten minutes): only the drawing colour is lit, one screen
  // pixel for each of its 1000 points at most.
  void ExpectFirstPictureLit();

  // The screen's density in dots an inch; 0 for Xvfb's own.
  virtual int Dpi() const { return 0; }

  XvfbServer server_;
  Display* viewer_ = nullptr;
  qor::testing::TemporaryDirectory windowsDir_;
  ChildProcess saver_;
};

// Every pixel of the screen's outer rows and columns; the fractal keeps to
// a box around the centre, so there only the saver's black can show.
bool EdgesAreBlack(const Screenshot& shot);


}  // namespace qor::testing
