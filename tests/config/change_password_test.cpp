// SPDX-License-Identifier: MIT
// Set Password in the setup dialog: which template opens, every refusal,
// and when the new stored form reaches CONTROL.INI.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "password/change_password_dialog.h"
#include "password/password_digest.h"
#include "tests/config/setup_harness.h"

namespace qor::config {
namespace {

// The harness of the tests below.
using namespace qor::testing;

using password::ChangePasswordDialog;

// Drives the setup dialog through its password prompt and its About box with scripted input. Each
// run is a list of steps that RunSetup plays in order; steps that look at the screen store what
// they see in local variables, and most expectations are checked after the run. Those steps hold
// references, so the variables must outlive RunSetup. Digest gives the stored form of a typed
// password, used both to fill CONTROL.INI and to state what it should hold afterwards.
std::string Digest(const std::string& typed) {
  char text[64] = {};
  typed.copy(text, 63);
  password::ScramblePassword(text, text);
  return text;
}

// The newline in the key ties the match to the start of a line, and the search for the end starts
// at `at + 1` to step over it. In "[S]\nPassword=ab\n" `at` is 3, the key has 10 characters and
// the next newline is at 15, so 15 - 3 - 10 = 2 characters are taken from 13. Without a final
// newline the count is huge and substr stops at the end of the text. "(none)" tells a missing key
// from an empty value.
std::string StoredPassword(const std::string& profile) {
  const std::string key = "\nPassword=";
  const size_t at = profile.find(key);
  if (at == std::string::npos) return "(none)";
  return profile.substr(at + key.size(), profile.find('\n', at + 1) - at - key.size());
}

// Text of control `id` of the window on top.
std::string TopText(int id) {
  // Larger than the 63 characters an entry is read as, so a field that held more would show it
  // here.
  char text[80] = {};
  GetDlgItemText(TopWindow(), id, text, sizeof text);
  return text;
}

// The text is captured by value because the step runs long after the caller's string may be gone.
// TopWindow is asked when the step runs, so it finds the dialog open at that moment.
Step TopSetText(int id, std::string text) {
  return [id, text] { SetDlgItemText(TopWindow(), id, text.c_str()); };
}

// Which dialog is on top: its template told by control 104, an edit field
// in CHPWD and a frame in CHPWD2.
std::string WhichTemplate() {
  char caption[64] = {}, kind[16] = {};
  GetWindowText(TopWindow(), caption, sizeof caption);
  // Whatever is not exactly "edit" is reported as CHPWD2.
  GetClassName(GetDlgItem(TopWindow(), ChangePasswordDialog::kOldField), kind, sizeof kind);
  return std::string(caption) + (std::string(kind) == "edit" ? " CHPWD" : " CHPWD2");
}

// `refusal` is a key, not the full text: "differ" selects one expected message and any other
// non-null value the other. `old` is typed only when `stored` is not empty, and `focus` is checked
// only after a refusal.
struct ChangeCase {
  const char* name;
  const char* stored;  // the typed form of the stored password; "" for none
  std::string old, entered, retyped;
  const char* refusal;  // the message, or null when the change is made
  int focus;            // where the focus is after the refusal
  std::string after;    // the stored form the profile holds after OK
};

TEST_F(SetupTest, TheChangeIsCheckedAndReachesTheProfileWithOk) {
  const std::string differ = std::string("Change Password: ") + password::kNewEntriesDifferText + " (stop)";
  const std::string wrongOld = std::string("Change Password: ") + password::kOldPasswordWrongText + " (stop)";
  // The row with both mistakes fixes the order of the checks: the new entries are compared before
  // the old password. "Old" against "old" and "Fern" against "fern" show that case counts. In the
  // last row 70 typed characters are cut to 63 and so equal the 63 retyped.
  const std::vector<ChangeCase> cases = {
      {"a first password", "", "", "Fern", "Fern", nullptr, 0, Digest("Fern")},
      {"both new entries empty, none stored", "", "", "", "", nullptr, 0, ""},
      {"new entries differ in case", "", "", "Fern", "fern", "differ", ChangePasswordDialog::kNewField, ""},
      {"a change", "Old", "Old", "New", "New", nullptr, 0, Digest("New")},
      {"the old one wrong", "Old", "old", "New", "New", "wrong", ChangePasswordDialog::kOldField, Digest("Old")},
      {"both wrong: only the first message", "Old", "old", "New", "Neww", "differ",
       ChangePasswordDialog::kNewField, Digest("Old")},
      {"removed with two empty entries", "Old", "Old", "", "", nullptr, 0, ""},
      // Each entry is read as its first 63 characters.
      {"63 characters", "Old", "Old", std::string(70, 'x'), std::string(63, 'x'), nullptr, 0,
       Digest(std::string(63, 'x'))},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("CONTROL.INI", std::string(kSection) + "Password=" + Digest(c.stored) + "\n");
    std::vector<std::string> boxes;
    std::string opened, fieldsAfter;
    bool ownerDisabled = false;
    int focus = 0;
    std::vector<Step> steps = {ClickOn(SetupDialog::kSetPasswordButton), Look([&] {
                                 opened = WhichTemplate();
                                 ownerDisabled = !IsWindowEnabled(SetupWindow());
                               })};
    if (*c.stored) steps.push_back(TopSetText(ChangePasswordDialog::kOldField, c.old));
    steps.push_back(TopSetText(ChangePasswordDialog::kNewField, c.entered));
    steps.push_back(TopSetText(ChangePasswordDialog::kRetypeField, c.retyped));
    steps.push_back(Press(VK_RETURN));
    if (c.refusal) {
      // The message box has to be answered before the prompt can be looked at, and focus and
      // fields are read before Escape takes the prompt away.
      steps.push_back(AnswerMessageBox(&boxes));
      steps.push_back(Look([&] {
        focus = GetDlgCtrlID(GetFocus());
        fieldsAfter = TopText(ChangePasswordDialog::kOldField) + "|" +
                      TopText(ChangePasswordDialog::kNewField) + "|" +
                      TopText(ChangePasswordDialog::kRetypeField);
      }));
      // The refused prompt is still open; it must close so that the next click reaches the setup
      // dialog's OK.
      steps.push_back(Press(VK_ESCAPE));
    }
    // OK is pressed after a refusal too, which shows that a refused change does not reach the
    // profile.
    steps.push_back(ClickOn(IDOK));
    EXPECT_EQ(RunSetup(steps), 0);
    EXPECT_EQ(opened, *c.stored ? "Change Password CHPWD" : "Change Password CHPWD2");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(StoredPassword(Profile()), c.after);
    if (c.refusal) {
      // Comparing the whole list also proves that exactly one message appeared.
      EXPECT_EQ(boxes, std::vector<std::string>{std::string(c.refusal) == "differ" ? differ : wrongOld});
      EXPECT_EQ(focus, c.focus);
      // Every field keeps what was typed.
      EXPECT_EQ(fieldsAfter, (*c.stored ? c.old.substr(0, 63) : std::string()) + "|" +
                                 c.entered.substr(0, 63) + "|" + c.retyped.substr(0, 63));
    } else {
      EXPECT_EQ(boxes, std::vector<std::string>{});
    }
  }
}

TEST_F(SetupTest, TheTemplateIsChosenAfreshAndCancelKeepsTheProfile) {
  // None stored: CHPWD2; after a change in the same dialog, CHPWD; after
  // removing it again, CHPWD2. Escape, Cancel and Close change nothing, and
  // the setup dialog's Cancel throws the change away.
  const std::string before = std::string(kSection) + "PWProtected=1\nPassword=\n";
  WriteFile("CONTROL.INI", before);
  std::vector<std::string> opened;
  // Both steps are copied into each of the six rounds below, so `opened` gets one entry for each
  // opening.
  const Step open = ClickOn(SetupDialog::kSetPasswordButton);
  const Step note = Look([&] { opened.push_back(WhichTemplate()); });
  char changed[64] = {};
  // Controls 105 and 106 take the new password and its repeat, 104 the old one. The fifth round
  // leaves 105 and 106 empty, which removes the password.
  EXPECT_EQ(RunSetup({open, note, TopSetText(105, "Fern"), TopSetText(106, "Fern"), Press(VK_RETURN),
                      open, note, TopSetText(104, "Fern"), Press(VK_ESCAPE),
                      open, note, TopSetText(104, "Fern"), ClickAt([] {
                        // The button exists only while the prompt is open, so the point, 5 pixels
                        // inside its corner, is worked out when the step runs.
                        RECT r;
                        GetWindowRect(GetDlgItem(TopWindow(), IDCANCEL), &r);
                        return POINT{static_cast<int16_t>(r.left + 5), static_cast<int16_t>(r.top + 5)};
                      }),
                      open, note, Look([] { PostMessage(TopWindow(), WM_CLOSE, 0, 0); }),
                      Look([&] { std::memcpy(changed, SetupObject()->password, sizeof changed); }),
                      open, note, TopSetText(104, "Fern"), Press(VK_RETURN),
                      open, note, Press(VK_ESCAPE),
                      ClickOn(IDCANCEL)}),
            0);
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "Change Password CHPWD2", "Change Password CHPWD", "Change Password CHPWD",
                        "Change Password CHPWD", "Change Password CHPWD", "Change Password CHPWD2"}));
  // Copied from the setup object during the run, after the three dismissed prompts, because the
  // profile never receives this change.
  EXPECT_EQ(std::string(changed), Digest("Fern")) << "Escape, Cancel and Close kept the change";
  EXPECT_EQ(Profile(), before);
}

TEST_F(SetupTest, AboutIsModalWithOurCreditLines) {
  std::vector<std::string> seen;
  const Step open = ClickOn(SetupDialog::kAboutButton);
  const Step look = Look([&] {
    char caption[64] = {};
    GetWindowText(TopWindow(), caption, sizeof caption);
    seen.push_back(std::string(caption) + "|" + TopText(2) + "|" + TopText(5) + "|" + TopText(6) + "|" +
                   TopText(IDOK) + (IsWindowEnabled(SetupWindow()) ? "|setup enabled" : "|setup disabled"));
  });
  // The box is opened three times and ended by Return, Escape and the system menu's close, but its
  // texts are noted only the first time. That leaves two entries in `seen`, the second telling
  // whether the setup dialog is back on top.
  EXPECT_EQ(RunSetup({open, look, Press(VK_RETURN), open, Press(VK_ESCAPE), open,
                      Look([] { PostMessage(TopWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }),
                      Look([&] { seen.push_back(TopWindow() == SetupWindow() ? "setup on top" : "?"); }),
                      ClickOn(IDOK)}),
            0);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "About Qor Screen Saver|Qor Screensaver|Qor Fractals " QOR_VERSION
                      "|Free software, MIT licence|Big Deal!|setup disabled",
                      "setup on top"}));
}

// The change-password program stores the new form itself. A store that
// fails (here the writers' lock cannot be made) is said; the dialog stays
// open with what was typed, the stored password stays whole, and OK tries
// again. Ended after the failure, the program's exit code says so.
TEST_F(SetupTest, TheChangePasswordProgramSaysAFailedStoreAndTriesAgain) {
  const std::string before = std::string(kSection) + "PWProtected=1\nPassword=" + Digest("Old") + "\n";
  const std::string box = "Error: " + PathOf("CONTROL.INI") + " could not be written: Is a directory. (exclamation)";
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "OK again" : "then Escape");
    WriteFile("CONTROL.INI", before);
    std::filesystem::create_directory(PathOf("CONTROL.INI.lock"));
    std::vector<std::string> boxes;
    std::string fields, storedAfterFailure;
    std::vector<Step> steps = {TopSetText(ChangePasswordDialog::kOldField, "Old"),
                               TopSetText(ChangePasswordDialog::kNewField, "New"),
                               TopSetText(ChangePasswordDialog::kRetypeField, "New"),
                               Press(VK_RETURN), AnswerMessageBox(&boxes), Look([&] {
                                 fields = TopText(ChangePasswordDialog::kOldField) + "|" +
                                          TopText(ChangePasswordDialog::kNewField) + "|" +
                                          TopText(ChangePasswordDialog::kRetypeField);
                                 storedAfterFailure = Profile();
                                 std::filesystem::remove(PathOf("CONTROL.INI.lock"));
                               })};
    steps.push_back(Press(retry ? VK_RETURN : VK_ESCAPE));
    EXPECT_EQ(RunChangePasswordProgram(steps), retry ? 0 : 1);
    EXPECT_EQ(boxes, std::vector<std::string>{box});
    EXPECT_EQ(fields, "Old|New|New");
    EXPECT_EQ(storedAfterFailure, before);
    EXPECT_EQ(Profile(), retry ? std::string(kSection) + "PWProtected=1\nPassword=" + Digest("New") + "\n"
                               : before);
  }
}

}  // namespace
}  // namespace qor::config
