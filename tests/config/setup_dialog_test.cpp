// SPDX-License-Identifier: MIT
// The setup dialog: what it shows, what OK checks and writes, and what
// Cancel, Escape and Close leave alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/user/nonclient.h"
#include "tests/config/setup_harness.h"

namespace qor::config {
namespace {

// The harness of the tests below.
using namespace qor::testing;

constexpr char kDefaultsWritten[] =
    "MaxPoints=1000\nDrawing Color=65535\nRandom Color=0\nMorph Steps=25\nTimer Interval=15\n"
    "Random Mutations=1\nPWProtected=0\nPassword=\n";

std::string Text(int id) {
  char text[128] = {};
  GetDlgItemText(SetupWindow(), id, text, sizeof text);
  return text;
}

// What the controls show, in one line: the three numbers, the selected
// item of the colour list and how many it has, the two radio buttons, the
// two check boxes and where the focus is.
std::string Shown() {
  const HWND setup = SetupWindow();
  const LRESULT selected = SendDlgItemMessage(setup, SetupDialog::kColorList, CB_GETCURSEL, 0, 0);
  DWORD value = 0;
  if (selected >= 0) {
    qor::user::PointerParam into(&value);
    SendDlgItemMessage(setup, SetupDialog::kColorList, CB_GETLBTEXT, static_cast<WPARAM>(selected),
                       into.lParam());
  }
  const int focus = GetDlgCtrlID(GetFocus());
  return Text(SetupDialog::kPointsField) + " " + Text(SetupDialog::kStepsField) + " " +
         Text(SetupDialog::kIntervalField) + " colour " + std::to_string(selected) + "=" +
         std::to_string(value) + " of " +
         std::to_string(SendDlgItemMessage(setup, SetupDialog::kColorList, CB_GETCOUNT, 0, 0)) +
         " radio " + std::to_string(IsDlgButtonChecked(setup, SetupDialog::kFixedColorButton)) +
         std::to_string(IsDlgButtonChecked(setup, SetupDialog::kRandomColorButton)) +
         " mutations " + std::to_string(IsDlgButtonChecked(setup, SetupDialog::kMutationsBox)) +
         " protected " + std::to_string(IsDlgButtonChecked(setup, SetupDialog::kProtectedBox)) +
         " focus " + std::to_string(focus);
}

TEST_F(SetupTest, OpensWithTheStoredSettingsOrTheirDefaults) {
  struct Case {
    const char* name;
    std::string file;  // "" for no file
    std::string shown;
  };
  const Case cases[] = {
      {"no file", "", "1000 25 15 colour 6=65535 of 16 radio 10 mutations 1 protected 0 focus 101"},
      {"every key", std::string(kSection) +
                        "MaxPoints=16383\nDrawing Color=255\nRandom Color=1\nMorph Steps=1\n"
                        "Timer Interval=600\nRandom Mutations=0\nPWProtected=1\nPassword=x\n",
       "16383 1 600 colour 7=255 of 16 radio 01 mutations 0 protected 1 focus 101"},
      // A colour of no swatch is a 17th, selected; a hand-edited number
      // outside the ranges is shown as it reads.
      {"odd values", std::string(kSection) + "MaxPoints=-7\nDrawing Color=$123456\nRandom Color=2\n",
       "-7 25 15 colour 16=1193046 of 17 radio 10 mutations 1 protected 0 focus 101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.file.empty()) WriteFile("CONTROL.INI", c.file);
    std::string shown;
    EXPECT_EQ(RunSetup({Look([&] { shown = Shown(); }), Press(VK_ESCAPE)}), 0);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Profile(), c.file.empty() ? "(none)" : c.file) << "nothing written";
  }
}

TEST_F(SetupTest, OkWritesTheEightKeysInOrderAndEndsTheProgram) {
  // The program ends with the dialog: a run that went on would end with
  // 99, ten seconds later.
  EXPECT_EQ(RunSetup({Press(VK_RETURN)}), 0);
  EXPECT_EQ(Profile(), std::string(kSection) + kDefaultsWritten);
}

// A write that fails (here the Windows directory lies under a plain file)
// is said with the file and the reason; the dialog stays open with the
// user's values, and OK, once the cause is gone, writes them. Cancelled
// instead, the program's exit code says the changes were not saved.
TEST_F(SetupTest, AFailedWriteIsSaidAndKeepsTheDialogOpenForAnotherTry) {
  const std::string windows = PathOf("blocked/windows");
  const std::string box = "Error: " + windows + "/CONTROL.INI could not be written: Not a directory. (exclamation)";
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "OK again" : "then Cancel");
    WriteFile("blocked", "a file where a folder should be\n");
    setenv("QORSCR_WINDIR", windows.c_str(), 1);
    std::vector<std::string> boxes;
    std::string shown;
    std::vector<Step> steps = {SetText(SetupDialog::kPointsField, "5000"), Press(VK_RETURN),
                               AnswerMessageBox(&boxes), Look([&] { shown = Shown(); })};
    if (retry) {
      steps.push_back(Look([&] { std::filesystem::remove(PathOf("blocked")); }));
      steps.push_back(Press(VK_RETURN));
    } else {
      steps.push_back(Press(VK_ESCAPE));
    }
    EXPECT_EQ(RunSetup(steps), retry ? 0 : 1);
    EXPECT_EQ(boxes, std::vector<std::string>{box});
    EXPECT_EQ(shown, "5000 25 15 colour 6=65535 of 16 radio 10 mutations 1 protected 0 focus 101");
    if (retry) {
      EXPECT_EQ(ReadFile("blocked/windows/CONTROL.INI"),
                std::string(kSection) + "MaxPoints=5000" + (kDefaultsWritten + std::strlen("MaxPoints=1000")));
    }
    std::filesystem::remove_all(PathOf("blocked"));
  }
  setenv("QORSCR_WINDIR", Dir().c_str(), 1);
}

TEST_F(SetupTest, CancelEscapeAndCloseWriteNothing) {
  const std::string before = std::string(kSection) + "; kept as it is\nMaxPoints=77\n";
  struct Case {
    const char* name;
    Step close;
  };
  const Case cases[] = {
      {"Cancel", ClickOn(IDCANCEL)},
      {"Escape", Press(VK_ESCAPE)},
      {"Close", Look([] { PostMessage(SetupWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("CONTROL.INI", before);
    EXPECT_EQ(RunSetup({SetText(SetupDialog::kPointsField, "5000"), ClickOn(SetupDialog::kProtectedBox),
                        c.close}),
              0);
    EXPECT_EQ(Profile(), before);
  }
}

// One number field set to `text`, the others left as they are, then OK.
struct FieldCase {
  int id;
  const char* text;
  const char* refused;  // the message, or null when the number is taken
  const char* written;  // the key's line when it is taken
};

TEST_F(SetupTest, NumberFieldsTakeTheirRangeAndRefuseTheRest) {
  const char* numbers = "Please input numbers only!";
  const FieldCase cases[] = {
      {SetupDialog::kPointsField, "0", "Number must be in the range 1-16383!", nullptr},
      {SetupDialog::kPointsField, "16384", "Number must be in the range 1-16383!", nullptr},
      {SetupDialog::kPointsField, "1", nullptr, "MaxPoints=1"},
      {SetupDialog::kPointsField, "16383", nullptr, "MaxPoints=16383"},
      {SetupDialog::kStepsField, "0", "Number must be in the range 1-250!", nullptr},
      {SetupDialog::kStepsField, "251", "Number must be in the range 1-250!", nullptr},
      {SetupDialog::kStepsField, "1", nullptr, "Morph Steps=1"},
      {SetupDialog::kStepsField, "250", nullptr, "Morph Steps=250"},
      {SetupDialog::kIntervalField, "0", "Number must be in the range 1-600!", nullptr},
      {SetupDialog::kIntervalField, "601", "Number must be in the range 1-600!", nullptr},
      {SetupDialog::kIntervalField, "1", nullptr, "Timer Interval=1"},
      {SetupDialog::kIntervalField, "600", nullptr, "Timer Interval=600"},
      // Beyond 16 bits: the whole 32-bit number is compared.
      {SetupDialog::kPointsField, "65537", "Number must be in the range 1-16383!", nullptr},
      {SetupDialog::kPointsField, "-65535", "Number must be in the range 1-16383!", nullptr},
      {SetupDialog::kPointsField, "99999999999", numbers, nullptr},
      // The profile's conversion: blanks ahead, a sign, "$" and hex digits.
      {SetupDialog::kPointsField, "  42", nullptr, "MaxPoints=42"},
      {SetupDialog::kPointsField, "+42", nullptr, "MaxPoints=42"},
      {SetupDialog::kStepsField, "$fA", nullptr, "Morph Steps=250"},
      {SetupDialog::kPointsField, "", numbers, nullptr},
      {SetupDialog::kPointsField, "42 ", numbers, nullptr},
      {SetupDialog::kPointsField, "42x", numbers, nullptr},
      {SetupDialog::kIntervalField, "-", numbers, nullptr},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " \"" + c.text + "\"");
    std::filesystem::remove(PathOf("CONTROL.INI"));
    std::vector<std::string> boxes;
    bool focusBack = false;
    DWORD selection = 0;
    std::vector<Step> steps = {SetText(c.id, c.text), Press(VK_RETURN)};
    if (c.refused) {
      steps.push_back(AnswerMessageBox(&boxes));
      steps.push_back(Look([&] {
        focusBack = GetFocus() == Control(c.id);
        selection = static_cast<DWORD>(SendMessage(Control(c.id), EM_GETSEL, 0, 0));
      }));
      steps.push_back(Press(VK_ESCAPE));
    }
    EXPECT_EQ(RunSetup(steps), 0);
    if (c.refused) {
      EXPECT_EQ(boxes, std::vector<std::string>{std::string("Error: ") + c.refused + " (exclamation)"});
      EXPECT_TRUE(focusBack);
      // The whole text is selected, ready to be typed over.
      const int length = static_cast<int>(std::strlen(c.text));
      EXPECT_EQ(std::min(LOWORD(selection), HIWORD(selection)), 0);
      EXPECT_EQ(std::max(LOWORD(selection), HIWORD(selection)), length);
      EXPECT_EQ(Profile(), "(none)");
    } else {
      EXPECT_NE(Profile().find(std::string("\n") + c.written + "\n"), std::string::npos) << Profile();
    }
  }
}

TEST_F(SetupTest, OnePressReportsOnlyTheFirstBadFieldAndWritesNothing) {
  // Points and steps bad: the first press names the points, the second,
  // after they are mended, the steps; the third writes.
  std::vector<std::string> boxes;
  std::vector<std::string> profileAfterPress;
  auto note = [&] { profileAfterPress.push_back(Profile()); };
  EXPECT_EQ(RunSetup({SetText(SetupDialog::kPointsField, "0"), SetText(SetupDialog::kStepsField, "x"),
                      SetText(SetupDialog::kIntervalField, "0"), Press(VK_RETURN),
                      AnswerMessageBox(&boxes), Look(note),
                      SetText(SetupDialog::kPointsField, "500"), Press(VK_RETURN),
                      AnswerMessageBox(&boxes), Look(note),
                      SetText(SetupDialog::kStepsField, "9"), Press(VK_RETURN),
                      AnswerMessageBox(&boxes), Look(note),
                      SetText(SetupDialog::kIntervalField, "30"), Press(VK_RETURN)}),
            0);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "Error: Number must be in the range 1-16383! (exclamation)",
                       "Error: Please input numbers only! (exclamation)",
                       "Error: Number must be in the range 1-600! (exclamation)"}));
  EXPECT_EQ(profileAfterPress, std::vector<std::string>(3, "(none)"));
  EXPECT_EQ(Profile(), std::string(kSection) +
                           "MaxPoints=500\nDrawing Color=65535\nRandom Color=0\nMorph Steps=9\n"
                           "Timer Interval=30\nRandom Mutations=1\nPWProtected=0\nPassword=\n");
}

TEST_F(SetupTest, TheFieldsTakeWhatTheUserTypesUpToTheirWidth) {
  // Typed over the selected text; a field without automatic scrolling
  // takes no more characters than it can show.
  std::string points;
  EXPECT_EQ(RunSetup({Type(SetupDialog::kPointsField, "123456789012"),
                      Look([&] { points = Text(SetupDialog::kPointsField); }), Press(VK_ESCAPE)}),
            0);
  EXPECT_FALSE(points.empty());
  EXPECT_LT(points.size(), 12u);
  EXPECT_EQ(points, std::string("123456789012").substr(0, points.size()));
}

TEST_F(SetupTest, TheCheckBoxesAndTheRandomColourAreWrittenWithTheSwatch) {
  // Random colour chosen: "Random Color" 1, and the selected swatch is
  // still written as the drawing colour. The check boxes flip.
  WriteFile("CONTROL.INI", std::string(kSection) + "Drawing Color=12345\n");
  EXPECT_EQ(RunSetup({ClickOn(SetupDialog::kRandomColorButton), ClickOn(SetupDialog::kMutationsBox),
                      ClickOn(SetupDialog::kProtectedBox), Press(VK_RETURN)}),
            0);
  EXPECT_EQ(Profile(), std::string(kSection) +
                           "Drawing Color=12345\nMaxPoints=1000\nRandom Color=1\nMorph Steps=25\n"
                           "Timer Interval=15\nRandom Mutations=0\nPWProtected=1\nPassword=\n");
}

// Only the window on top of a chain of owners shows an active caption: the
// dialog behind its message box shows an inactive one until it is answered.
TEST_F(SetupTest, OnlyTheTopOfTheOwnerChainHasAnActiveCaption) {
  struct Seen {
    bool setup, top;
  };
  std::vector<Seen> seen;
  auto look = [&] {
    seen.push_back({qor::user::IsCaptionActive(SetupWindow()),
                    qor::user::IsCaptionActive(TopWindow())});
  };
  std::vector<std::string> boxes;
  EXPECT_EQ(RunSetup({Look(look), SetText(SetupDialog::kPointsField, "x"), Press(VK_RETURN),
                      Look(look), AnswerMessageBox(&boxes), Look(look), Press(VK_ESCAPE)}),
            0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].setup);
  EXPECT_FALSE(seen[1].setup) << "behind its message box";
  EXPECT_TRUE(seen[1].top) << "the message box";
  EXPECT_TRUE(seen[2].setup);
  EXPECT_EQ(boxes, std::vector<std::string>{"Error: Please input numbers only! (exclamation)"});
}

}  // namespace
}  // namespace qor::config
