// SPDX-License-Identifier: MIT
// A password-protected saver as a user meets it, on a headless screen
// driven by an input script: a key brings the unlock prompt, a wrong
// password its message, Return the prompt again, Escape the running saver,
// and the right password the end. The script's screenshots are the
// pictures of the README (QOR_SCREENSHOT_DIR keeps them; docs/images/
// unlock-prompt.png and wrong-password.png are made this way).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "password/password_digest.h"
#include "platform/host/headless/png.h"
#include "platform/windows.h"
#include "tests/saver/saver_fixture.h"

namespace qor::saver {
namespace {

using testing::Profile;
using testing::RunSaver;
using testing::SaverSetup;

constexpr uint32_t kRed = 0xFF0000;          // only the stop icon shows it
constexpr uint32_t kCaptionBlue = 0x000080;  // the active caption

struct Sample {
  int atMs;
  std::string active;  // caption of the active window
  std::string field;   // the prompt's password field, when it is up
  std::vector<uint32_t> screen;
};

std::string TextOf(HWND hwnd) {
  char text[128] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

bool Shows(const std::vector<uint32_t>& pixels, uint32_t colour) {
  return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
}

TEST(SaverPassword, PromptMessageCancelAndTheRightPassword) {
  char stored[64] = "secret";
  password::ScramblePassword(stored, stored);
  SaverSetup setup(Profile({"PWProtected=1", std::string("Password=") + stored, "Timer Interval=1",
                            "Morph Steps=20", "Drawing Color=65535", "Random Color=0"}));
  const char* keep = std::getenv("QOR_SCREENSHOT_DIR");
  const std::string dir = keep ? std::string(keep) + "/" : ::testing::TempDir();
  const std::string promptShot = dir + "unlock-prompt.png";
  const std::string wrongShot = dir + "wrong-password.png";
  // Times in ms of the virtual clock when each part begins.
  std::string script = "wait 1500\nkey A\nwait 200\ntype secreT\nwait 100\n";  // 1800: prompt
  script += "screenshot " + promptShot + "\nkey Return\nwait 200\n";           // 2000: message
  script += "screenshot " + wrongShot + "\nkey Return\nwait 1500\n";           // 3500: prompt
  script += "key Escape\nwait 1500\n";                                          // 5000: saver
  script += "key B\nwait 200\ntype secret\nkey Return\nwait 2000\n";

  std::vector<Sample> samples;
  const std::vector<int> at = {1750, 1950, 2150, 2600, 3400, 3800, 4800};
  const int exitCode = RunSaver(
      [&](host::HeadlessHost& screen) {
        if (samples.size() >= at.size() ||
            screen.NowMicros() < static_cast<uint64_t>(at[samples.size()]) * 1000) {
          return;
        }
        Sample s{at[samples.size()], TextOf(GetActiveWindow()), "", {}};
        HWND active = GetActiveWindow();
        HWND prompt = s.active == "Qor Screen Saver" ? active : GetWindow(active, GW_OWNER);
        if (TextOf(prompt) == "Qor Screen Saver") s.field = TextOf(GetDlgItem(prompt, 107));
        screen.ComposeScreen(s.screen);
        samples.push_back(std::move(s));
      },
      {640, 480, 1, 1}, script);
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(samples.size(), at.size());

  struct Expected {
    const char* active;
    const char* field;
  };
  const Expected expected[] = {
      {"Qor Screen Saver", "secreT"},
      {"Screen Saver", "secreT"},
      {"Qor Screen Saver", "secreT"},
      {"Qor Screen Saver", "secreT"},
      {"Qor Screen Saver", "secreT"},
      {"ScreenSaver", ""},
      {"ScreenSaver", ""},
  };
  for (size_t i = 0; i < at.size(); ++i) {
    SCOPED_TRACE(samples[i].atMs);
    EXPECT_EQ(samples[i].active, expected[i].active);
    EXPECT_EQ(samples[i].field, expected[i].field);
  }
  // While the prompt is up the saver draws nothing, though its timer
  // ticks; back at work, it morphs on.
  EXPECT_EQ(samples[3].screen, samples[4].screen);
  EXPECT_NE(samples[5].screen, samples[6].screen);

  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(host::ReadRgbPng(promptShot, &pixels, &width, &height));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  EXPECT_TRUE(Shows(pixels, kCaptionBlue));
  EXPECT_FALSE(Shows(pixels, kRed));
  ASSERT_TRUE(host::ReadRgbPng(wrongShot, &pixels, &width, &height));
  EXPECT_TRUE(Shows(pixels, kRed));
  EXPECT_TRUE(Shows(pixels, kCaptionBlue));
}

}  // namespace
}  // namespace qor::saver
