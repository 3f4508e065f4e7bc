// SPDX-License-Identifier: MIT
// A message box as a person sees it, through the headless screen's input
// script: the screenshot shows the caption bar, the stop icon, two lines of
// text and the OK button, and `key Return` then presses OK.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/headless/host.h"
#include "platform/entry/entry.h"
#include "platform/windows.h"

namespace qor::testing {
namespace {

int boxResult = 0;
RECT boxRect{}, iconRect{}, okRect{}, textRect{};
std::vector<uint32_t> screen;
host::HeadlessHost* headless = nullptr;

int ShowStopBox(HINSTANCE, HINSTANCE, LPSTR, int) {
  qor::user::RegisterSystemClasses();
  // Look at the screen while the box is up (the script's screenshot comes
  // at 200 ms), before Enter closes it.
  SetTimer(0, 0, 150, [](HWND, UINT, UINT id, DWORD) {
    KillTimer(0, id);
    HWND box = GetActiveWindow();
    GetWindowRect(box, &boxRect);
    GetWindowRect(GetDlgItem(box, qor::user::kMessageBoxIconId), &iconRect);
    GetWindowRect(GetDlgItem(box, qor::user::kMessageBoxTextId), &textRect);
    GetWindowRect(GetDlgItem(box, IDOK), &okRect);
    headless->ComposeScreen(screen);
  });
  boxResult = MessageBox(0,
                         "The password is not correct.\r"
                         "Please check your screen saver password and try again.",
                         "Screen Saver", MB_OK | MB_ICONSTOP);
  return 0;
}

uint32_t At(int x, int y) { return screen[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]; }

TEST(MessageBoxScreenshot, ShowsCaptionIconTextAndOkAndEnterPressesOk) {
  // QOR_SCREENSHOT_DIR keeps the picture (docs/images/messagebox.png is
  // made this way); otherwise it goes to the test's temporary directory.
  const char* dir = std::getenv("QOR_SCREENSHOT_DIR");
  const std::string path =
      (dir ? std::string(dir) + "/" : ::testing::TempDir()) + "messagebox.png";
  const std::string script = "wait 200\nscreenshot " + path + "\nkey Return\nwait 100\n";
  auto host = std::make_unique<host::HeadlessHost>(host::ScreenInfo{640, 480, 1, 1}, script);
  ASSERT_EQ(host->ScriptError(), "");
  headless = host.get();
  entry::RunEntryWithHost(ShowStopBox, std::move(host), {});
  headless = nullptr;
  EXPECT_EQ(boxResult, IDOK);
  ASSERT_EQ(screen.size(), 640u * 480u);
  std::FILE* png = std::fopen(path.c_str(), "rb");
  ASSERT_NE(png, nullptr);
  unsigned char signature[8] = {};
  EXPECT_EQ(std::fread(signature, 1, 8, png), 8u);
  std::fclose(png);
  EXPECT_EQ(signature[1], 'P');

  // Outside the box the desktop is black; its frame is black, its active
  // caption dark blue and its client area white.
  EXPECT_EQ(At(boxRect.left - 1, boxRect.top), 0x000000u);
  EXPECT_EQ(At(boxRect.left, boxRect.top), 0x000000u);
  EXPECT_EQ(At(boxRect.right - 30, boxRect.top + 6), 0x000080u);
  EXPECT_EQ(At(boxRect.left + 6, boxRect.bottom - 6), 0xFFFFFFu);
  // The stop icon: red at its middle, white on its cross, 32 x 32.
  EXPECT_EQ(iconRect.right - iconRect.left, 32);
  EXPECT_EQ(At(iconRect.left + 8, iconRect.top + 16), 0xFF0000u);
  EXPECT_EQ(At(iconRect.left + 16, iconRect.top + 16), 0xFFFFFFu);
  // Two lines of text (16 pixels each) beside the icon.
  EXPECT_EQ(textRect.bottom - textRect.top, 32);
  // The OK button: black outline, grey face.
  EXPECT_EQ(At(okRect.left + 5, okRect.top), 0x000000u);
  EXPECT_EQ(At(okRect.left + 5, okRect.bottom - 6), 0xC0C0C0u);
}

}  // namespace
}  // namespace qor::testing
