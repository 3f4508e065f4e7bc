// SPDX-License-Identifier: MIT
// The unlock prompt of a protected saver, run for real in-process on a
// headless screen and typed at through the input script. What the prompt
// and its message box show is sampled at fixed times of the virtual clock.
#include "saver/password_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "password/password_digest.h"
#include "platform/entry/entry.h"
#include "platform/user/controls/controls.h"
#include "platform/windows.h"
#include "tests/saver/saver_harness.h"

namespace qor::saver {
namespace {

// The harness of the tests below.
using namespace qor::testing;

constexpr char kPromptCaption[] = "Qor Screen Saver";

// What the screen held at one moment.
struct Sample {
  std::string active;  // caption of the active window
  int focusId = 0;     // control id of the focused window
  bool promptUp = false;
  RECT prompt{};        // the prompt's window, screen pixels
  std::string field;    // the password field's text
  DWORD selection = 0;  // EM_GETSEL of the field
  bool iconIsExclamation = false;
  std::string boxText;  // the message box, when one is up
  bool boxOwnedByPrompt = false;
  bool boxIsStop = false;
  bool boxHasOkOnly = false;
  int steps = 0;  // idle steps of the saver so far
  bool cancelled = false;
};

std::string TextOf(HWND hwnd) {
  char text[256] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

ScreenSaverWindow* g_saver = nullptr;

HWND FindPrompt() {
  HWND active = GetActiveWindow();
  if (TextOf(active) == kPromptCaption) return active;
  HWND owner = GetWindow(active, GW_OWNER);
  return TextOf(owner) == kPromptCaption ? owner : 0;
}

Sample Take() {
  Sample s;
  HWND active = GetActiveWindow();
  s.active = TextOf(active);
  s.focusId = GetFocus() ? GetDlgCtrlID(GetFocus()) : 0;
  s.steps = ProbeWindow::log.steps;
  s.cancelled = g_saver && g_saver->cancelled;
  if (HWND prompt = FindPrompt()) {
    s.promptUp = true;
    GetWindowRect(prompt, &s.prompt);
    HWND field = GetDlgItem(prompt, PasswordDialog::kPasswordField);
    s.field = TextOf(field);
    s.selection = static_cast<DWORD>(SendMessage(field, EM_GETSEL, 0, 0));
    s.iconIsExclamation = SendDlgItemMessage(prompt, PasswordDialog::kIcon, STM_GETICON, 0, 0) ==
                          static_cast<LRESULT>(LoadIcon(0, IDI_EXCLAMATION));
    if (active != prompt) {
      s.boxText = TextOf(GetDlgItem(active, qor::user::kMessageBoxTextId));
      s.boxOwnedByPrompt = GetWindow(active, GW_OWNER) == prompt;
      s.boxIsStop = SendDlgItemMessage(active, qor::user::kMessageBoxIconId, STM_GETICON, 0, 0) ==
                    static_cast<LRESULT>(LoadIcon(0, IDI_HAND));
      s.boxHasOkOnly = GetDlgItem(active, IDOK) != 0 && GetDlgItem(active, IDCANCEL) == 0;
    }
  }
  return s;
}

// The stored form of `typed` under the program's key.
std::string StoredForm(const std::string& typed) {
  char buffer[64] = {};
  std::memcpy(buffer, typed.data(), typed.size());
  password::ScramblePassword(buffer, buffer);
  return buffer;
}

struct PromptRun {
  int exitCode = -1;
  std::vector<Sample> samples;
};

// Runs the saver with protection on and `storedPassword` as its stored
// password, and samples the screen at each of `sampleMs`.
PromptRun RunProtected(const std::string& storedPassword, std::string_view script,
                       std::vector<int> sampleMs, host::ScreenInfo screen = {640, 480, 1, 1}) {
  PromptRun run;
  UseProbe probe([storedPassword](ProbeWindow& window, int step) {
    if (step != 1) return;
    g_saver = &window;
    window.pwProtected = true;
    std::strncpy(window.password, storedPassword.c_str(), sizeof window.password - 1);
  });
  auto host = std::make_unique<host::HeadlessHost>(screen, script);
  host::HeadlessHost* raw = host.get();
  size_t next = 0;
  raw->SetFrameObserver([&] {
    if (next < sampleMs.size() &&
        raw->NowMicros() >= static_cast<uint64_t>(sampleMs[next]) * 1000) {
      run.samples.push_back(Take());
      ++next;
    }
  });
  run.exitCode = RunSaver(std::move(host));
  g_saver = nullptr;
  EXPECT_EQ(run.samples.size(), sampleMs.size()) << "the run ended before its last sample";
  run.samples.resize(sampleMs.size());
  return run;
}

constexpr char kWrongText[] =
    "The password is not correct.\rPlease check your screen saver password and try again.";

TEST(PasswordDialog, OpensCentredWithTheEmptyFieldFocusedOnAnyScreen) {
  struct Case {
    int width, height;
  };
  // Odd sizes halve with truncation; a screen smaller than the prompt puts
  // it partly off the screen, centred all the same.
  const Case screens[] = {{640, 480}, {800, 600}, {1024, 768}, {641, 481}, {200, 120}};
  for (const Case& c : screens) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const PromptRun run =
        RunProtected(StoredForm("secret"),
                     "wait 100\nkey A\nwait 100\nkey Escape\n"
                     "wait 2000\nkey A\nwait 100\nkey Escape\n",
                     {150}, {static_cast<int16_t>(c.width), static_cast<int16_t>(c.height), 1, 1});
    EXPECT_EQ(run.exitCode, 3);  // the script ran out with the saver still up
    const Sample& s = run.samples[0];
    ASSERT_TRUE(s.promptUp);
    EXPECT_EQ(s.active, kPromptCaption);
    EXPECT_EQ(s.focusId, PasswordDialog::kPasswordField);
    EXPECT_EQ(s.field, "");
    EXPECT_TRUE(s.iconIsExclamation);
    const int w = s.prompt.right - s.prompt.left, h = s.prompt.bottom - s.prompt.top;
    EXPECT_EQ(s.prompt.left, c.width / 2 - w / 2);
    EXPECT_EQ(s.prompt.top, c.height / 2 - h / 2);
    if (c.width == 640 && w == 261 && h == 161) {
      EXPECT_EQ(s.prompt.left, 190);
      EXPECT_EQ(s.prompt.top, 160);
    }
  }
}

TEST(PasswordDialog, AWrongPasswordIsRefusedAndCanBeCorrected) {
  // Typed wrong, refused with the message; Return closes the message and
  // the field is back as it was; Backspace corrects it and Enter unlocks.
  const PromptRun run =
      RunProtected(StoredForm("secret"),
                   "wait 100\nkey A\nwait 100\ntype secreT\nwait 100\nkey Return\n"
                   "wait 100\nkey Return\nwait 100\nkey Backspace\ntype t\nwait 100\n"
                   "key Return\nwait 2000\n",
                   {350, 450, 520});
  EXPECT_EQ(run.exitCode, 0);
  const Sample& box = run.samples[0];
  EXPECT_EQ(box.active, "Screen Saver");
  EXPECT_EQ(box.boxText, kWrongText);
  EXPECT_TRUE(box.boxOwnedByPrompt);
  EXPECT_TRUE(box.boxIsStop);
  EXPECT_TRUE(box.boxHasOkOnly);

  const Sample& back = run.samples[1];
  EXPECT_EQ(back.active, kPromptCaption);
  EXPECT_EQ(back.focusId, PasswordDialog::kPasswordField);
  EXPECT_EQ(back.field, "secreT");
  EXPECT_EQ(back.selection, MAKELONG(6, 6));  // caret at the end, nothing selected
  EXPECT_FALSE(back.cancelled);

  EXPECT_EQ(run.samples[2].field, "secret");
}

TEST(PasswordDialog, EveryWayOfCancellingKeepsTheSaverAndTheNextPromptIsNew) {
  struct Case {
    const char* name;
    const char* action;
  };
  // From the field, two Tabs reach Cancel (after OK) and the space bar
  // presses it; Alt+F4 is the system menu's Close.
  const Case cases[] = {
      {"Escape", "key Escape"},
      {"Cancel button", "key Tab\nkey Tab\nkey space"},
      {"Close", "key Alt+F4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PromptRun run =
        RunProtected(StoredForm("secret"),
                     std::string("wait 100\nkey A\nwait 100\ntype sec\nwait 100\n") + c.action +
                         "\nwait 500\nkey B\nwait 100\ntype secret\nkey Return\nwait 2000\n",
                     {150, 250, 400, 750, 850});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.samples[0].promptUp);
    EXPECT_EQ(run.samples[1].field, "sec");
    const Sample& gone = run.samples[2];
    EXPECT_FALSE(gone.promptUp);
    EXPECT_TRUE(gone.cancelled);
    // The saver runs on: its idle steps go on.
    EXPECT_GT(run.samples[3].steps, gone.steps);
    // The next wake-up builds a new prompt with an empty field.
    EXPECT_TRUE(run.samples[4].promptUp);
    EXPECT_EQ(run.samples[4].field, "");
    EXPECT_FALSE(run.samples[4].cancelled);
  }
}

TEST(PasswordDialog, NoIdleStepWhileThePromptIsUp) {
  const PromptRun run =
      RunProtected(StoredForm("secret"), "wait 100\nkey A\nwait 1000\nkey Escape\nwait 500\n",
                   {150, 1050, 1500});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_TRUE(run.samples[1].promptUp);
  EXPECT_EQ(run.samples[1].steps, run.samples[0].steps);
  EXPECT_GT(run.samples[2].steps, run.samples[1].steps);
}

TEST(PasswordDialog, WhatUnlocks) {
  struct Case {
    std::string stored;
    std::string typed;  // then Return
    bool unlocks;
  };
  const Case cases[] = {
      {StoredForm("secret"), "secret", true},
      {StoredForm("secret"), "Secret", false},  // case counts
      {StoredForm("secret"), "secre", false},   // lengths differ
      {StoredForm("secret"), "", false},
      {"", "", true},  // an empty stored password: the empty entry unlocks
      {"", "a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored [" + c.stored + "] typed [" + c.typed + "]");
    std::string script = "wait 100\nkey A\nwait 100\n";
    if (!c.typed.empty()) script += "type " + c.typed + "\n";
    script += "key Return\nwait 100\n";
    // A refusal is looked at while its message is up.
    const PromptRun run =
        RunProtected(c.stored, script, c.unlocks ? std::vector<int>{} : std::vector<int>{250});
    if (c.unlocks) {
      EXPECT_EQ(run.exitCode, 0);
    } else {
      EXPECT_EQ(run.exitCode, 3);
      EXPECT_EQ(run.samples[0].boxText, kWrongText);
    }
  }
}

}  // namespace
}  // namespace qor::saver
