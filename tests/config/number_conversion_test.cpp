// SPDX-License-Identifier: MIT
#include "config/number_conversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

// Checks ConvertNumber from both sides: texts that must give an exact number, and texts that must
// give nothing at all. A null optional keeps a refusal distinct from a converted 0.
struct ConversionCase {
  const char* text;
  std::optional<LONG> expected;  // nullopt: does not convert
};

TEST(NumberConversion, ConvertsDecimalAndDollarHex) {
  // Hex may fill all 32 bits and is then taken as signed, so "$FFFFFFFF" is -1. Leading zeros do
  // not count towards that width.
  const ConversionCase cases[] = {
      {"255", 255},
      {"   255", 255},
      {"+7", 7},
      {"-7", -7},
      {"0", 0},
      {"-0", 0},
      {"000123", 123},
      {"2147483647", INT32_MAX},
      {"-2147483647", -INT32_MAX},
      {"$FF", 255},
      {"$ff", 255},
      {"-$FF", -255},
      {" +$7fffffff", INT32_MAX},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$000000000FF", 255},
  };
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(qor::config::ConvertNumber(c.text), c.expected) << c.text;
  }
}

TEST(NumberConversion, RefusesEverythingElse) {
  // Blanks are accepted only in front, and one bad character refuses the whole text, so "255x"
  // does not become 255.
  const char* refused[] = {
      "",   "   ", "255x", "red", "255 ", " 2 5", "\t5", "0x10", "$G",  "$FF ", "1.5",
      "2147483648",  "-2147483648", "99999999999999999999",  // decimal magnitude 2^31 and up
      "$100000000",  "$FFFFFFFFF",                             // more than 32 bits
      "+",  "-",  "$",  "+$", "-$", "--5", "+-5", "$-5",       // no digits where they belong
  };
  for (const char* text : refused) {
    EXPECT_EQ(qor::config::ConvertNumber(text), std::nullopt) << text;
  }
}

}  // namespace
