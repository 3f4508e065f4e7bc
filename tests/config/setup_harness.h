// SPDX-License-Identifier: MIT
// Configuration mode as a user meets it: the real program started with
// "/c" in this process, on a fresh 640 x 480 headless screen, driven by
// steps that type, click and look, and a Windows directory of the test's
// own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/setup_dialog.h"
#include "platform/windows.h"
#include "tests/support/temp_windows_directory.h"

namespace qor::testing {

using Step = std::function<void()>;

// Runs the program in configuration mode ("/c"). The steps
// run one after another, 100 ms apart on the screen's clock, from the
// message loop that runs at the time: the setup dialog's, or that of a
// modal dialog or message box open then. Input they make (keys, clicks)
// is handled before the next step. The run ends when the program ends; one
// that goes on 10 s after its last step is ended with exit code 99.
// Returns the exit code.
int RunSetup(std::vector<Step> steps);
// The same for the change-password program (the Windows build's "/a").
int RunChangePasswordProgram(std::vector<Step> steps);

// The setup dialog's window and object while it is open (0 and null
// otherwise), and one of its controls.
HWND SetupWindow();
config::SetupDialog* SetupObject();
HWND Control(int id);

// The window on top: the setup dialog, a modal dialog or a message box.
HWND TopWindow();
// A message box as "caption: text", its icon named ("stop", "exclamation"
// or "none"): "Error: Please input numbers only! (exclamation)".
std::string DescribeMessageBox(HWND box);

// Steps.
Step SetText(int id, std::string text);   // the control's text, directly
Step Type(int id, std::string text);      // focus, then one key per character
Step Press(uint16_t virtualKey);          // a key, to whatever has the focus
Step AltPress(uint16_t virtualKey);       // the key with Alt held
Step ClickOn(int id);                     // the middle of the control
Step ClickAt(std::function<POINT()> where);  // a point of the screen, found then
// Records what the message box on top says into `seen`, then answers it
// with Return.
Step AnswerMessageBox(std::vector<std::string>* seen);
Step Look(std::function<void()> look);

// The profile's section as written for a new file.
inline constexpr char kSection[] = "[Screen Saver.Qor Fractals]\n";

class SetupTest : public qor::testing::TempWindowsDirectory {
 protected:
  std::string Profile() const { return Exists("CONTROL.INI") ? ReadFile("CONTROL.INI") : "(none)"; }
};

}  // namespace qor::testing
