// SPDX-License-Identifier: MIT
// qorscr.scr, the Windows build of the saver, run by Wine as Windows runs a
// screen saver: /s, /p HWND, /c and no argument.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "password/password_digest.h"
#include "platform/entry/entry.h"
#include "tests/support/in_process_program.h"
#include "tests/wine/wine_fixture.h"

namespace qor::testing {
namespace {

constexpr uint32_t kSeed = 12345;

// The first picture on Windows is the first picture of the render for the
// same seed and screen, every pixel of the screen; a key ends the saver.
TEST_F(WineSaverTest, SaverDrawsTheRendersFirstPictureAndEndsOnAKey) {
  const std::vector<uint32_t> expected = Render(kSeed, kWidth, kHeight);
  StartWindows(saver_, "qorscr.scr", {"/s"}, kSeed);
  int differ = -1;
  ASSERT_TRUE(WaitFor(
      [&] {
        differ = Differences(Shot(), 0, 0, expected, kWidth, kHeight);
        return differ == 0 || !saver_.Running();
      },
      kPatience))
      << differ << " pixels differ from the render";
  ASSERT_EQ(differ, 0) << saver_.Errors();
  WaitForKeyboard("ScreenSaver");
  ASSERT_EQ(Xdotool("key space"), 0);
  ExpectExitCode(saver_, 0);
}

// The preview fills the window it is given, sized to it, with the render
// of a screen of that size; it ends when that window goes away.
TEST_F(WineSaverTest, PreviewDrawsIntoTheGivenWindowAndEndsWithIt) {
  constexpr int kX = 100, kY = 120, kPreviewWidth = 152, kPreviewHeight = 112;
  const std::vector<uint32_t> expected = Render(kSeed, kPreviewWidth, kPreviewHeight);
  const std::string stop = windowsDir_.PathOf("stop");
  ChildProcess monitor;
  StartWindows(monitor, "preview_window.exe",
               {std::to_string(kX), std::to_string(kY), std::to_string(kPreviewWidth),
                std::to_string(kPreviewHeight), WindowsPath(stop)});
  std::string handle;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::string out = monitor.Output();
        if (out.find('\n') == std::string::npos) return false;
        handle = out.substr(0, out.find_first_of("\r\n"));
        return true;
      },
      kPatience))
      << monitor.Errors();

  StartWindows(saver_, "qorscr.scr", {"/p", handle}, kSeed);
  int differ = -1;
  ASSERT_TRUE(WaitFor(
      [&] {
        differ = Differences(Shot(), kX, kY, expected, kPreviewWidth, kPreviewHeight);
        return differ == 0 || !saver_.Running();
      },
      kPatience))
      << differ << " pixels of the preview differ from the render";
  ASSERT_EQ(differ, 0) << saver_.Errors();
  // Nothing outside the window: the desktop's black all around it.
  const Screenshot shot = Shot();
  EXPECT_EQ(shot.At(kX - 1, kY - 1), 0u);
  EXPECT_EQ(shot.At(kX + kPreviewWidth, kY + kPreviewHeight), 0u);

  windowsDir_.WriteFile("stop", "");
  ExpectExitCode(monitor, 0);
  ExpectExitCode(saver_, 0);
}

// Opened by the user (no argument) or from the display settings (/c,
// /c:HWND), the program is its setup dialog; Escape cancels it.
TEST_F(WineSaverTest, SetupDialogOpensForEveryFormOfTheCommandLine) {
  const std::vector<std::vector<std::string>> forms = {{}, {"/c"}, {"/c:65540"}};
  for (const auto& args : forms) {
    SCOPED_TRACE(args.empty() ? "no argument" : args[0]);
    StartWindows(saver_, "qorscr.scr", args);
    WaitForKeyboard("Qor Setup");
    ASSERT_EQ(Xdotool("key Escape"), 0);
    ExpectExitCode(saver_, 0);
  }
}

// Typing a number into the setup dialog and pressing Return (OK) stores it
// with the other seven settings.
TEST_F(WineSaverTest, SetupDialogSavesTheTypedNumber) {
  StartWindows(saver_, "qorscr.scr", {"/c"});
  WaitForKeyboard("Qor Setup");
  // The number of points has the focus, its text selected: typing replaces it.
  ASSERT_EQ(Xdotool("type 777"), 0);
  ASSERT_EQ(Xdotool("key Return"), 0);
  ExpectExitCode(saver_, 0);
  EXPECT_EQ(windowsDir_.ReadFile("CONTROL.INI"),
            "[Screen Saver.Qor Fractals]\r\nMaxPoints=777\r\nDrawing Color=65535\r\n"
            "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
            "Random Mutations=1\r\nPWProtected=0\r\nPassword=\r\n");
}

// "/a HWND" is the change-password dialog on its own; OK stores the new
// password at once and changes nothing else.
TEST_F(WineSaverTest, ChangePasswordDialogStoresTheNewPassword) {
  StartWindows(saver_, "qorscr.scr", {"/a", "65540"});
  WaitForKeyboard("Change Password");
  // No password is stored: the new one and again, the old field disabled.
  ASSERT_EQ(Xdotool("type secret"), 0);
  ASSERT_EQ(Xdotool("key Tab"), 0);
  ASSERT_EQ(Xdotool("type secret"), 0);
  ASSERT_EQ(Xdotool("key Return"), 0);
  ExpectExitCode(saver_, 0);
  char stored[64];
  qor::password::ScramblePassword("secret", stored);
  EXPECT_EQ(windowsDir_.ReadFile("CONTROL.INI"),
            std::string("[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
                        "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
                        "Random Mutations=1\r\nPWProtected=0\r\nPassword=") +
                stored + "\r\n");
}

// The screen as the headless host shows the setup dialog, a few frames
// after it opened, before Escape closes it.
std::vector<uint32_t> HeadlessSetupScreen() {
  auto screen = qor::testing::HeadlessScreen();
  host::HeadlessHost* shown = screen.get();
  std::vector<uint32_t> pixels;
  int frames = 0;
  shown->SetFrameObserver([&] {
    if (++frames != 10) return;
    shown->ComposeScreen(pixels);
    host::InputEvent key;
    key.kind = host::EventKind::kKeyDown;
    key.virtualKey = 0x1B;  // VK_ESCAPE
    key.character = 0x1B;
    shown->PushEvent(key);
    key.kind = host::EventKind::kKeyUp;
    key.character = 0;
    shown->PushEvent(key);
  });
  EXPECT_EQ(qor::entry::RunProgramWithHost(std::move(screen), {"/c"}), 0);
  return pixels;
}

// Text is drawn from the same raster fonts on every host, so the setup
// dialog on Windows is the one on the headless screen, pixel for pixel:
// frame, caption, controls, text and the fern.
TEST_F(WineSaverTest, SetupDialogIsTheSamePixelsAsOnTheHeadlessScreen) {
  const std::vector<uint32_t> headless = HeadlessSetupScreen();
  ASSERT_EQ(headless.size(), static_cast<size_t>(kWidth) * kHeight);
  // The dialog is what differs from the desktop in the corner.
  int left = kWidth, top = kHeight, right = 0, bottom = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (headless[static_cast<size_t>(y) * kWidth + x] == headless[0]) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  ASSERT_LT(left, right);
  std::vector<uint32_t> dialog;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x)
      dialog.push_back(headless[static_cast<size_t>(y) * kWidth + x]);
  }

  StartWindows(saver_, "qorscr.scr", {"/c"});
  int differ = -1;
  ASSERT_TRUE(WaitFor(
      [&] {
        differ = Differences(Shot(), left, top, dialog, right - left, bottom - top);
        return differ == 0 || !saver_.Running();
      },
      kPatience))
      << differ << " pixels of the dialog differ from the headless screen's";
  ASSERT_EQ(differ, 0) << saver_.Errors();
  WaitForKeyboard("Qor Setup");
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(saver_, 0);
}

}  // namespace
}  // namespace qor::testing
