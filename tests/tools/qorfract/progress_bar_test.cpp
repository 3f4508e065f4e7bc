// SPDX-License-Identifier: MIT
// The render's progress bar, drawn into a file on a clock the test moves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tools/qorfract/progress_bar.h"

namespace qor::tools {
namespace {

using std::chrono::milliseconds;

// Compares the exact bytes a ProgressBar writes to a temporary file. Each test sets now_, which
// the injected clock reads, before calling Update, and reads the file back after the bar's block
// ends so that the destructor's output counts too.
class ProgressBarTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(file_, nullptr); }
  // This runs even when SetUp failed, and fclose must not get a null pointer.
  void TearDown() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  ProgressBar::Clock Clock() {
    // The time is read at each call, so moving now_ reaches a bar that already exists.
    return [this] { return std::chrono::steady_clock::time_point(milliseconds(now_)); };
  }

  std::string Written() {
    std::fflush(file_);
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

  std::FILE* file_ = std::tmpfile();
  long now_ = 0;
};

// hashes must be from 0 to 40, as a negative count would turn into a huge string length.
std::string Bar(int hashes, int percent, const char* end = "") {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%3d%%", percent);
  return "\rrendering [" + std::string(hashes, '#') + std::string(40 - hashes, '.') + "] " +
         digits + end;
}

TEST_F(ProgressBarTest, SilentForASecondThenEndsAtAHundredPercentOnItsOwnLine) {
  {
    ProgressBar bar(true, file_, Clock());
    now_ = 999;
    bar.Update(0.5);
    EXPECT_EQ(Written(), "");
    now_ = 1000;
    bar.Update(0.5);
    now_ = 1050;
    bar.Update(0.98);  // within 100 ms of the last drawing: skipped
    now_ = 1060;
    bar.Update(1.0);  // the end is drawn however soon it comes
    now_ = 2000;
    // This comes 940 ms after the last drawing, so it is the finished state, not the 100 ms limit,
    // that must prevent a second full bar.
    bar.Update(1.0);
    bar.Finish();
  }
  EXPECT_EQ(Written(), Bar(20, 50) + Bar(40, 100, "\n"));
}

TEST_F(ProgressBarTest, ABarStoppedShortIsRemoved) {
  {
    ProgressBar bar(true, file_, Clock());
    now_ = 1500;
    bar.Update(0.25);
    now_ = 1550;
    bar.Update(0.3);
    now_ = 1700;
    bar.Update(0.333);
  }  // destroyed before the end
  // The update at 1550 was too soon; 0.333 of 40 cells is 13.32, drawn as 13.
  EXPECT_EQ(Written(), Bar(10, 25) + Bar(13, 33) + "\r\033[K");
}

TEST_F(ProgressBarTest, QuickRendersAndDisabledBarsDrawNothing) {
  {
    ProgressBar quick(true, file_, Clock());
    now_ = 900;
    quick.Update(1.0);
    ProgressBar off(false, file_, Clock());
    now_ = 5000;
    off.Update(0.5);
    off.Update(1.0);
  }
  EXPECT_EQ(Written(), "");
}

}  // namespace
}  // namespace qor::tools
