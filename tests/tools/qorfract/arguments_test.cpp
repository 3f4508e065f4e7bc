// SPDX-License-Identifier: MIT
#include "tools/qorfract/arguments.h"

#include <gtest/gtest.h>

namespace qor::tools {
namespace {

// Pins how command line text is read: number parsers that take the whole text or nothing, and
// OptionReader, which walks through a list of arguments. The parsers run over tables in which `{}`
// stands for no value. The reader's tests keep one order of calls: Next moves to an option, its
// name and flags are checked, and Value then takes what belongs to it.
TEST(Arguments, IntegersAreWholeDecimalsOnly) {
  struct Case {
    const char* text;
    std::optional<int64_t> expected;
  };
  const Case cases[] = {
      {"0", 0},        {"16383", 16383}, {"-5", -5},  {"+5", 5},
      {"007", 7},      {"9223372036854775807", INT64_MAX},
      {"", {}},        {"-", {}},        {"+", {}},   {"+-5", {}},
      {" 5", {}},      {"5 ", {}},       {"0x10", {}}, {"1e3", {}},
      {"5.0", {}},     {"9223372036854775808", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.expected) << '"' << c.text << '"';
  EXPECT_EQ(ParseIntegerInRange("16383", 1, 16383), 16383);
  EXPECT_EQ(ParseIntegerInRange("16384", 1, 16383), std::nullopt);
}

TEST(Arguments, Unsigned32InDecimalOrHex) {
  struct Case {
    const char* text;
    std::optional<uint32_t> expected;
  };
  // No sign is taken, not even after 0x, and a leading zero does not mean octal: "010" is 10. The
  // limit is on the value, not on the number of digits: "0x000000010" and "0x100000000" both have
  // nine, but only the second is too large.
  const Case cases[] = {
      {"0", 0u},          {"4294967295", 4294967295u}, {"0x10", 16u},     {"0XfF", 255u},
      {"0xFFFFFFFF", 4294967295u}, {"0x000000010", 16u}, {"010", 10u},
      {"", {}},           {"0x", {}},                  {"4294967296", {}}, {"0x100000000", {}},
      {"-1", {}},         {"+1", {}},                  {"0x-1", {}},      {"0x+1", {}},
      {" 1", {}},         {"1 ", {}},                  {"0x1g", {}},      {"12a", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseUnsigned32(c.text), c.expected);
  }
}

TEST(Arguments, Pairs) {
  const auto aspect = ParseIntegerPair("38:48", ':');
  ASSERT_TRUE(aspect.has_value());
  EXPECT_EQ(aspect->first, 38);
  EXPECT_EQ(aspect->second, 48);
}

TEST(Arguments, OptionReaderTakesValuesInTurn) {
  const std::vector<std::string> args = {"--a", "1", "--flag", "--b"};
  OptionReader options(args);
  std::string value;
  ASSERT_TRUE(options.Next());
  EXPECT_TRUE(options.Is("--a"));
  ASSERT_TRUE(options.Value(value));
  EXPECT_EQ(value, "1");
  ASSERT_TRUE(options.Next());
  EXPECT_TRUE(options.Is("--flag"));
  // Next without a Value call goes straight on to the following argument: the caller decides which
  // options take a value.
  ASSERT_TRUE(options.Next());
  EXPECT_TRUE(options.Is("--b"));
  // `--b` is the last argument, so there is nothing left to take.
  EXPECT_FALSE(options.Value(value));
  EXPECT_FALSE(options.Next());
}

TEST(Arguments, OptionReaderTakesInlineValuesAndSeesRepeats) {
  struct Step {
    std::string name;
    bool inlineValue;
    bool repeated;
    std::string value;  // what Value gives; "(none)" when it fails
  };
  struct Case {
    std::vector<std::string> args;
    std::vector<Step> steps;
  };
  // Only the first '=' splits, so "--png=a=b" has the value "a=b", and "--png=" has an empty value
  // rather than none. A repeat is seen across both spellings, as with "--seed 1" and "--seed=2".
  const Case cases[] = {
      {{"--seed=0", "--count", "5"}, {{"--seed", true, false, "0"}, {"--count", false, false, "5"}}},
      {{"--png=", "--png=a=b"}, {{"--png", true, false, ""}, {"--png", true, true, "a=b"}}},
      {{"--seed", "1", "--seed=2"}, {{"--seed", false, false, "1"}, {"--seed", true, true, "2"}}},
      // A value that looks like an option is still the value; only names repeat.
      {{"--gif", "--gif", "--png", "x"}, {{"--gif", false, false, "--gif"}, {"--png", false, false, "x"}}},
      // Only double-dash options carry a value after '='.
      {{"-x=1", "--flag"}, {{"-x=1", false, false, "--flag"}}},
      {{"--flag"}, {{"--flag", false, false, "(none)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    OptionReader options(c.args);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.name);
      ASSERT_TRUE(options.Next());
      EXPECT_EQ(options.Current(), step.name);
      EXPECT_EQ(options.HasInlineValue(), step.inlineValue);
      EXPECT_EQ(options.Repeated(), step.repeated);
      // Value's result is not looked at: a failed call leaves the string alone, so the marker is
      // what the comparison sees.
      std::string value = "(none)";
      options.Value(value);
      EXPECT_EQ(value, step.value);
    }
    // The steps must use up all the arguments, so a value left behind would show here.
    EXPECT_FALSE(options.Next());
  }
}

TEST(Arguments, HelpIsAskedForByAnyArgumentThatIsExactlyIt) {
  EXPECT_TRUE(AsksForHelp({"--help"}));
  EXPECT_TRUE(AsksForHelp({"--seed", "0", "-h"}));
  EXPECT_FALSE(AsksForHelp({}));
  // The match is on the whole argument and on its case, so a longer word, a capital or an attached
  // value does not count.
  EXPECT_FALSE(AsksForHelp({"--helpful", "-H", "help", "--help=1"}));
}

}  // namespace
}  // namespace qor::tools
