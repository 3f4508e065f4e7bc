// SPDX-License-Identifier: MIT
// LoadSettings and SaveSettings against a real CONTROL.INI.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "config/profile_long.h"
#include "config/settings.h"
#include "tests/support/temp_windows_directory.h"

namespace {

using qor::config::LoadSettings;
using qor::config::SaverSettings;
using qor::config::SaveSettings;
using SettingsStore = qor::testing::TempWindowsDirectory;

// Runs the settings load and save functions on a CONTROL.INI that each test writes or lets them
// create in the fixture's directory. Loading is checked for what it makes of missing, malformed
// and oversized values, saving for the exact bytes it leaves behind. The conversion rules differ
// by kind of setting: flags and 16-bit numbers accept leading digits or fall to 0, while the
// colour goes back to its default when its text does not convert as a whole.
const std::string kHeader = "[Screen Saver.Qor Fractals]\n";

TEST_F(SettingsStore, DefaultsWithoutTheSectionAndNothingCreated) {
  // Loaded before any file exists, so the loop below covers both a missing file and a file without
  // the section.
  const SaverSettings none = LoadSettings();
  WriteFile("CONTROL.INI", "[Other]\nMaxPoints=5\n");
  const SaverSettings other = LoadSettings();
  for (const SaverSettings& s : {none, other}) {
    EXPECT_EQ(s.maxPoints, 1000);
    EXPECT_EQ(s.drawingColor, 65535u);
    EXPECT_FALSE(s.randomColor);
    EXPECT_EQ(s.morphSteps, 25);
    EXPECT_EQ(s.timerInterval, 15);
    EXPECT_TRUE(s.randomMutations);
    EXPECT_FALSE(s.pwProtected);
    EXPECT_STREQ(s.password, "");
    EXPECT_EQ(s, SaverSettings{});
  }
  // The test's own file has to go first; whatever is left after that would have been created by
  // loading.
  std::filesystem::remove(PathOf("CONTROL.INI"));
  EXPECT_TRUE(std::filesystem::is_empty(Dir()));
}

TEST_F(SettingsStore, FlagsAreTrueOnlyForOne) {
  struct FlagCase {
    const char* stored;
    bool expected;
  };
  // The text is read as a number up to the first character that does not fit and compared with 1,
  // so "01" and "1x" count as true. An empty value gives false even for Random Mutations, whose
  // default is true: the default stands in for a missing key, not an empty one.
  const FlagCase cases[] = {{"0", false}, {"1", true}, {"2", false}, {"-1", false},
                            {"01", true}, {"1x", true}, {"yes", false}, {"", false}};
  for (const FlagCase& c : cases) {
    WriteFile("CONTROL.INI", kHeader + "Random Color=" + c.stored + "\nRandom Mutations=" +
                                 c.stored + "\nPWProtected=" + c.stored + "\n");
    const SaverSettings s = LoadSettings();
    EXPECT_EQ(s.randomColor, c.expected) << c.stored;
    EXPECT_EQ(s.randomMutations, c.expected) << c.stored;
    EXPECT_EQ(s.pwProtected, c.expected) << c.stored;
  }
}

TEST_F(SettingsStore, DrawingColorConvertsOrFallsBackToYellow) {
  struct ColorCase {
    const char* stored;
    COLORREF expected;
  };
  // Unlike the flags, a trailing letter spoils the whole value: "255x" gives the default 65535.
  // Decimal 2147483648 is one past the largest signed 32-bit number and falls back too, while -1
  // keeps its bit pattern as 0xFFFFFFFF. In the long row the cut drops the final 5 and leaves 25.
  const ColorCase cases[] = {
      {"255", 255},         {"  255", 255},        {"255x", 65535},
      {"red", 65535},       {"", 65535},           {"$FF", 255},
      {"2147483647", 0x7FFFFFFF},  {"2147483648", 65535},  {"$100000000", 65535},
      {"-1", 0xFFFFFFFF},   {"$123456", 0x123456},  // not a ColorTable colour: used as it is
      {"00000000000000000000000000000255", 25},  // only 31 characters are read
  };
  for (const ColorCase& c : cases) {
    WriteFile("CONTROL.INI", kHeader + "Drawing Color=" + c.stored + "\n");
    EXPECT_EQ(LoadSettings().drawingColor, c.expected) << c.stored;
  }
}

TEST_F(SettingsStore, NumbersAreSignedSixteenBit) {
  WriteFile("CONTROL.INI",
            kHeader + "MaxPoints=40000\nMorph Steps=-5\nTimer Interval=junk\n");
  const SaverSettings s = LoadSettings();
  // 40000 wraps to 40000 - 65536 = -25536; loading does not clamp to the dialog's range.
  EXPECT_EQ(s.maxPoints, -25536);
  EXPECT_EQ(s.morphSteps, -5);
  // Text without digits reads as 0, not as the default of 15.
  EXPECT_EQ(s.timerInterval, 0);
}

TEST_F(SettingsStore, PasswordArrivesAsAtMost63Characters) {
  const std::string seventy(70, 'p');
  WriteFile("CONTROL.INI", kHeader + "Password=" + seventy + "\n");
  EXPECT_EQ(std::string(LoadSettings().password), seventy.substr(0, 63));
}

TEST_F(SettingsStore, SavingTheDefaultsWritesTheEightKeysInOrder) {
  SaveSettings(SaverSettings{});
  EXPECT_EQ(ReadFile("CONTROL.INI"),
            kHeader +
                "MaxPoints=1000\nDrawing Color=65535\nRandom Color=0\nMorph Steps=25\n"
                "Timer Interval=15\nRandom Mutations=1\nPWProtected=0\nPassword=\n");
}

TEST_F(SettingsStore, SaveKeepsEverythingElseByteForByte) {
  // The section and one key are stored in other letter case, and a foreign key, blank lines and
  // raw bytes surround them. Saving has to find its names regardless of case.
  WriteFile("CONTROL.INI",
            "; Control Panel settings\r\n[Colors]\r\nBackground=0 0 0\r\n\r\n"
            "[screen saver.qor fractals]\r\nmorph steps=3\r\nLegacy Key=keep\r\n"
            "MaxPoints=9\r\n\r\n[Other]\r\nx=\xff\x01\r\n");
  SaverSettings s;
  s.maxPoints = 16383;
  s.drawingColor = 0xFFFFFFFF;
  s.randomColor = true;
  s.morphSteps = -1;
  std::strcpy(s.password, "Zq#!");
  SaveSettings(s);
  // Existing keys are replaced where they stand, taking the spelling used for saving. Missing ones
  // follow the section's last key, ahead of the blank line, and new lines end in CR LF like the
  // rest.
  EXPECT_EQ(ReadFile("CONTROL.INI"),
            "; Control Panel settings\r\n[Colors]\r\nBackground=0 0 0\r\n\r\n"
            "[screen saver.qor fractals]\r\nMorph Steps=-1\r\nLegacy Key=keep\r\n"
            "MaxPoints=16383\r\nDrawing Color=-1\r\nRandom Color=1\r\nTimer Interval=15\r\n"
            "Random Mutations=1\r\nPWProtected=0\r\nPassword=Zq#!\r\n\r\n[Other]\r\nx=\xff\x01\r\n");
  const SaverSettings back = LoadSettings();
  // The colour 0xFFFFFFFF was written as -1, so equality here also shows that the signed form
  // reads back to the same bits.
  EXPECT_EQ(back, s);
}

TEST_F(SettingsStore, LongNumbersRoundTripInDecimal) {
  auto readBack = [] {
    // The fallback 7 is not among the values written below, so a failed read cannot pass for a
    // successful one.
    return qor::config::ReadProfileLong(qor::config::kSettingsSection, "Number", 7,
                                        qor::config::kSettingsFile);
  };
  for (LONG value : {0, 1, -1, 65535, INT32_MAX, -INT32_MAX}) {
    qor::config::WriteProfileLong(qor::config::kSettingsSection, "Number", value,
                                  qor::config::kSettingsFile);
    EXPECT_EQ(readBack(), value);
  }
  // The one number that is written but does not read back: its magnitude
  // is 2^31.
  qor::config::WriteProfileLong(qor::config::kSettingsSection, "Number", INT32_MIN,
                                qor::config::kSettingsFile);
  // Looks at the file's text first, to show that the fallback on the next line comes from reading
  // and not from a failed write.
  EXPECT_NE(ReadFile("CONTROL.INI").find("\nNumber=-2147483648\n"), std::string::npos);
  EXPECT_EQ(readBack(), 7);
}

}  // namespace
