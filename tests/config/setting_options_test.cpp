// SPDX-License-Identifier: MIT
// Settings from the command line: the option forms, the colour forms, and
// what they replace of the stored settings.
#include <gtest/gtest.h>

#include <cstring>

#include "config/color_text.h"
#include "config/setting_options.h"

namespace qor::config {
namespace {

// Exercises the path from a command line to effective settings: CommandLineWords splits the text,
// ReadSettingOptions turns words into optional overrides, and WithOverrides lays those over stored
// settings. The colour helpers are also called directly, for forms that the parser's own cases
// leave out. An override that was not given stays empty, which is how the tests tell "not
// mentioned" from a value such as false.
TEST(SettingOptionsTest, BothDashStylesAndBothValueFormsSetTheirSetting) {
  struct Case {
    std::vector<std::string> args;
    SettingOverrides expected;
  };
  // Fields left out of an expected value are empty optionals, so a case also fails when an option
  // sets something it should not. The two hexadecimal colour forms differ in byte order: 0x0000FF
  // is red in the low byte, while #0000FF is blue and becomes 0x00FF0000. A repeated option takes
  // its last value, here 20 over 10.
  const Case cases[] = {
      {{"-points", "5000"}, {.maxPoints = 5000}},
      {{"--points=5000"}, {.maxPoints = 5000}},
      {{"--points", "5000"}, {.maxPoints = 5000}},
      {{"-points=$10"}, {.maxPoints = 16}},
      {{"-root", "-steps", "250", "-interval", "1"}, {.morphSteps = 250, .timerInterval = 1}},
      {{"-color", "dark-blue"}, {.drawingColor = 0x00800000}},
      {{"--color=Light Gray"}, {.drawingColor = 0x00C0C0C0}},
      {{"-color", "15"}, {.drawingColor = 0x00008000}},
      {{"-color", "0x0000FF"}, {.drawingColor = 0x000000FF}},
      {{"-color", "#0000FF"}, {.drawingColor = 0x00FF0000}},
      {{"-random-color", "-no-mutations"}, {.randomColor = true, .randomMutations = false}},
      {{"-mutations", "-no-random-color"}, {.randomColor = false, .randomMutations = true}},
      {{"-points", "10", "--points=20"}, {.maxPoints = 20}},
      // Words that are no setting option are the mode's and the host's.
      {{"/s", "-window-id", "0x400001", "-password", "x"}, {}},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so that no override carries over from the one before.
    SettingOverrides got;
    std::string error;
    ASSERT_TRUE(ReadSettingOptions(c.args, got, error)) << c.args[0] << ": " << error;
    EXPECT_EQ(got.maxPoints, c.expected.maxPoints) << c.args[0];
    EXPECT_EQ(got.drawingColor, c.expected.drawingColor) << c.args[0];
    EXPECT_EQ(got.randomColor, c.expected.randomColor) << c.args[0];
    EXPECT_EQ(got.morphSteps, c.expected.morphSteps) << c.args[0];
    EXPECT_EQ(got.timerInterval, c.expected.timerInterval) << c.args[0];
    EXPECT_EQ(got.randomMutations, c.expected.randomMutations) << c.args[0];
  }
}

TEST(SettingOptionsTest, ColourFormsOutsideTheSixteenAndTheirRefusals) {
  // G and R are not hexadecimal digits, so the pattern shown in the error text is itself refused.
  EXPECT_EQ(ColorFromHex("0x00BBGGRR"), std::nullopt);
  EXPECT_EQ(ColorFromHex("0xFFFFFFFF"), 0xFFFFFFFFu);
  // Nine digits need more than 32 bits; the value is refused, not truncated.
  EXPECT_EQ(ColorFromHex("0x100000000"), std::nullopt);
  EXPECT_EQ(ColorFromHex("0x"), std::nullopt);
  // The outer bytes change places: red 12 ends up lowest and blue EF highest, with green AB
  // staying in the middle.
  EXPECT_EQ(ColorFromHex("#12AbEf"), 0x00EFAB12u);
  EXPECT_EQ(ColorFromHex("#FFF"), std::nullopt);
  EXPECT_EQ(ColorFromHex("255"), std::nullopt);
  // Case and the separator between words do not matter, and grey is taken for gray, but a partial
  // name such as "dark" matches nothing.
  EXPECT_EQ(ColorIndexFromName("DarkMagenta"), 12);
  EXPECT_EQ(ColorIndexFromName("dark_grey"), 3);
  EXPECT_EQ(ColorIndexFromName("dark"), std::nullopt);
  EXPECT_EQ(ColorIndexFromName(""), std::nullopt);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ColorIndexFromName(kColorNames[i]), i);

  SettingOverrides got;
  std::string error;
  EXPECT_FALSE(ReadSettingOptions({"-color", "16"}, got, error));
  EXPECT_EQ(error,
            "-color 16: not a colour (a name such as red or dark-blue, 0 to 15, 0x00BBGGRR or "
            "#RRGGBB)");
  EXPECT_FALSE(ReadSettingOptions({"-steps", "0"}, got, error));
  EXPECT_EQ(error, "-steps 0: Number must be in the range 1-250!");
}

TEST(SettingOptionsTest, OptionsReplaceOnlyWhatTheyNameAndAColourEndsRandomColours) {
  SaverSettings stored;
  stored.randomColor = true;
  stored.pwProtected = true;
  std::strcpy(stored.password, "ABC");

  // Starting from a copy of the stored settings makes the comparison cover what the overrides
  // leave alone, such as the password.
  SaverSettings expected = stored;
  expected.maxPoints = 7;
  expected.drawingColor = 0x000000FF;
  expected.randomColor = false;
  EXPECT_EQ(WithOverrides(stored, {.maxPoints = 7, .drawingColor = 0x000000FF}), expected);

  // A random colour flag given together with a colour wins over the rule that a colour turns it
  // off.
  expected.randomColor = true;
  EXPECT_EQ(WithOverrides(stored, {.maxPoints = 7, .drawingColor = 0x000000FF,
                                   .randomColor = true}),
            expected);
  EXPECT_EQ(WithOverrides(stored, {}), stored);
}

TEST(SettingOptionsTest, TheCommandLineSplitsAtBlanksAndControlCharacters) {
  // Runs of separators, and those at either end, produce no empty words.
  EXPECT_EQ(CommandLineWords("  -points\t5000 /s\n"),
            (std::vector<std::string>{"-points", "5000", "/s"}));
  EXPECT_TRUE(CommandLineWords("   ").empty());
}

}  // namespace
}  // namespace qor::config
