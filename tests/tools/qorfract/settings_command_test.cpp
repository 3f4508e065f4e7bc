// SPDX-License-Identifier: MIT
// qorfract settings, run in-process on a temporary Windows directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_windows_directory.h"
#include "tools/qorfract/command_registry.h"

namespace {

using SettingsCommand = qor::testing::TempWindowsDirectory;

// Runs the settings command inside the test process and compares its exit code, both output
// streams and the bytes of CONTROL.INI with exact expectations. RunSettings finds the command in
// the registry and returns what it produced as a RunResult. The fixture supplies the temporary
// directory in which a test places CONTROL.INI beforehand and looks at it afterwards. The first
// two tests cover printing, the others cover --set: what is written, which values are refused, and
// which arguments are usage errors.
struct RunResult {
  int code;
  std::string out;
  std::string err;
};

// EXPECT_NE only records the failure, and googletest's ASSERT macros cannot be used in a function
// that returns a value. The early return is therefore what keeps a missing command from being
// dereferenced; its code of -1 matches none of the literal codes expected here.
RunResult RunSettings(const std::vector<std::string>& args) {
  const qor::tools::Command* command = qor::tools::FindCommand("settings");
  EXPECT_NE(command, nullptr);
  if (command == nullptr) return {-1, "", ""};
  std::ostringstream out, err;
  int code = command->run(args, out, err);
  return {code, out.str(), err.str()};
}

// Ends in a newline so that key lines can be appended to it directly.
const std::string kSection = "[Screen Saver.Qor Fractals]\n";

// With no file this text is expected twice, as the saver's reading and as the effective values, so
// a changed default needs changing only here.
const std::string kDefaults =
    "MaxPoints=1000\nDrawing Color=65535\nRandom Color=0\nMorph Steps=25\n"
    "Timer Interval=15\nRandom Mutations=1\nPWProtected=0\nPassword=\n";

// Must list the same keys in the same order as kDefaults, since the command prints its blocks in
// one fixed order.
const std::string kNoneInTheFile =
    "MaxPoints is not in the file\nDrawing Color is not in the file\n"
    "Random Color is not in the file\nMorph Steps is not in the file\n"
    "Timer Interval is not in the file\nRandom Mutations is not in the file\n"
    "PWProtected is not in the file\nPassword is not in the file\n";

TEST_F(SettingsCommand, NoFileNamesItAndPrintsTheDefaultsAndCreatesNothing) {
  const RunResult run = RunSettings({});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "file " + PathOf("CONTROL.INI") +
                         "\n(no such file: every key has its default)\n\nin the file:\n" +
                         kNoneInTheFile + "\nas the saver reads it:\n" + kDefaults +
                         "\neffective:\n" + kDefaults);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(std::filesystem::is_empty(Dir()));
}

// Follows values through three stages. MaxPoints=99999 is read as 0 and then takes its default of
// 1000; Morph Steps=300 is read unchanged and only then falls back to 25. Random Mutations=2
// becomes 0 on reading and stays 0, although the default is 1. The key written as "maxpoints" is
// found and printed in its usual spelling.
TEST_F(SettingsCommand, ShowsTheFileTheSaversReadingAndTheEffectiveValuesButNotThePassword) {
  WriteFile("CONTROL.INI",
            kSection + "maxpoints=99999\nDrawing Color=$FFFFFFFF\nRandom Color=1\n"
                       "Morph Steps=300\nTimer Interval=-1\nRandom Mutations=2\nPassword=Secret!Form\n");
  const RunResult run = RunSettings({});
  const std::string inFile =
      "MaxPoints=99999\nDrawing Color=$FFFFFFFF\nRandom Color=1\nMorph Steps=300\n"
      "Timer Interval=-1\nRandom Mutations=2\nPWProtected is not in the file\nPassword=(set)\n";
  const std::string read =
      "MaxPoints=0\nDrawing Color=-1\nRandom Color=1\nMorph Steps=300\nTimer Interval=-1\n"
      "Random Mutations=0\nPWProtected=0\nPassword=(set)\n";
  const std::string effective =
      "MaxPoints=1000\nDrawing Color=-1\nRandom Color=1\nMorph Steps=25\nTimer Interval=15\n"
      "Random Mutations=0\nPWProtected=0\nPassword=(set)\n";
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "file " + PathOf("CONTROL.INI") + "\n\nin the file:\n" + inFile +
                         "\nas the saver reads it:\n" + read + "\neffective:\n" + effective);
  // The exact comparison above already implies this; stated separately, the rule still holds if
  // the expected text is edited.
  EXPECT_EQ(run.out.find("Secret"), std::string::npos);
}

TEST_F(SettingsCommand, SetWritesOnlyTheGivenKeysByTheDialogsRules) {
  // The comment line and the unknown key Other are there to show that a write leaves foreign lines
  // alone.
  const std::string before = "; mine\n" + kSection + "MaxPoints=7\nOther=kept\n";
  struct Case {
    std::vector<std::string> args;
    // Empty means that the arguments are refused and the file must stay as it was.
    std::string section;  // what follows the section's first line afterwards
  };
  // Present keys are replaced in place and new ones go to the end of the section. $10 is 16.
  // #0000FF is blue, which sits in the high byte of 0x00BBGGRR: 0xFF0000, or 16711680. Dark Cyan
  // is 0x808000, or 8421376. In "Timer Interval==5" the value is "=5", no number. The 79 blanks
  // and the 5 fill the 80 characters, so the x is cut off.
  const std::vector<Case> cases = {
      {{"MaxPoints=$10"}, "MaxPoints=16\nOther=kept\n"},
      {{"maxpoints= 16383", "Morph Steps=+1", "TIMER INTERVAL=600"},
       "MaxPoints=16383\nOther=kept\nMorph Steps=1\nTimer Interval=600\n"},
      {{"Random Color=1", "Random Mutations=0", "PWProtected=1"},
       "MaxPoints=7\nOther=kept\nRandom Color=1\nRandom Mutations=0\nPWProtected=1\n"},
      {{"Drawing Color=$FF00FF"}, "MaxPoints=7\nOther=kept\nDrawing Color=16711935\n"},
      {{"Drawing Color=-1"}, "MaxPoints=7\nOther=kept\nDrawing Color=-1\n"},
      // As --help and the manual write colours: 0x00BBGGRR, #RRGGBB, a name.
      {{"Drawing Color=0x0000FF"}, "MaxPoints=7\nOther=kept\nDrawing Color=255\n"},
      {{"Drawing Color=#0000FF"}, "MaxPoints=7\nOther=kept\nDrawing Color=16711680\n"},
      {{"Drawing Color=Dark Cyan"}, "MaxPoints=7\nOther=kept\nDrawing Color=8421376\n"},
      // The value is what follows the first "=", its first 80 characters.
      {{"Timer Interval==5"}, ""},
      {{"MaxPoints=" + std::string(79, ' ') + "5x"}, "MaxPoints=5\nOther=kept\n"},
      // The last of a key given twice stands.
      {{"MaxPoints=1", "MaxPoints=2"}, "MaxPoints=2\nOther=kept\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    // Written anew for each case, or the keys set by one would show up in the next.
    WriteFile("CONTROL.INI", before);
    std::vector<std::string> args = {"--set"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = RunSettings(args);
    const bool refused = c.section.empty();
    EXPECT_EQ(run.code, refused ? 1 : 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile("CONTROL.INI"), refused ? before : "; mine\n" + kSection + c.section);
  }
}

// Morph Steps=250 and PWProtected=1 are acceptable, yet they are not written either: one refused
// value holds back the whole command. The check does not stop at the first bad value but reports
// them all, in argument order.
TEST_F(SettingsCommand, SetRefusesWhatTheDialogRefusesAndWritesNothing) {
  const std::string before = kSection + "MaxPoints=7\n";
  WriteFile("CONTROL.INI", before);
  const RunResult run = RunSettings({"--set", "MaxPoints=16384", "Morph Steps=250", "Timer Interval=12 ",
                                     "Random Color=2", "Drawing Color=#FF00", "PWProtected=1"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "");
  // 16384 is one past the upper limit. The blank after 12 is enough to refuse it, while a leading
  // blank, as in "maxpoints= 16383", is accepted.
  EXPECT_EQ(run.err,
            "qorfract settings: MaxPoints=16384: Number must be in the range 1-16383!\n"
            "qorfract settings: Timer Interval=12 : Please input numbers only!\n"
            "qorfract settings: Random Color=2: takes 0 or 1\n"
            "qorfract settings: Drawing Color=#FF00: takes a number 0x00BBGGRR (decimal, $ or 0x "
            "hex), #RRGGBB or a colour name such as dark-blue\n"
            "qorfract settings: nothing written\n");
  EXPECT_EQ(ReadFile("CONTROL.INI"), before);
}

TEST_F(SettingsCommand, BadKeysFormsAndArgumentsAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // Keys match without regard to case, but blanks count, so "Max Points" and " MaxPoints" are
  // unknown. Control characters are echoed as escapes, which keeps a message on one line. In the
  // last case a valid MaxPoints precedes the password and must not be written.
  const std::vector<Case> cases = {
      {{"extra"}, "qorfract settings: unknown argument \"extra\" (see --help)\n"},
      {{"--set"}, "qorfract settings: --set needs at least one KEY=VALUE\n"},
      {{"--set", "MaxPoints"}, "qorfract settings: expected KEY=VALUE, got \"MaxPoints\"\n"},
      {{"--set", "Max Points=5"}, "qorfract settings: no such key \"Max Points\"\n"},
      {{"--set", " MaxPoints=5"}, "qorfract settings: no such key \" MaxPoints\"\n"},
      {{"--set", "Max\x1b[2JPoints=5"}, "qorfract settings: no such key \"Max\\x1b[2JPoints\"\n"},
      {{"ex\ntra"}, "qorfract settings: unknown argument \"ex\\ntra\" (see --help)\n"},
      {{"--set", "MaxPoints=5", "Password=abc"},
       "qorfract settings: the password is set in the setup dialog (qorscr /c); qorfract digest "
       "prints the stored form of a password\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const RunResult run = RunSettings(c.args);
    EXPECT_EQ(run.code, qor::tools::kUsageError);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  // One check after the loop covers all the cases, because none of them puts a file there first.
  EXPECT_TRUE(std::filesystem::is_empty(Dir())) << "nothing written";
  const RunResult help = RunSettings({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--set KEY=VALUE"), std::string::npos);
}

}  // namespace
