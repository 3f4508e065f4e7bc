// SPDX-License-Identifier: MIT
// DrawText's layout: prefixes, line breaks and word wrapping, with a
// made-up font whose every character is 5 pixels wide and blanks 3.
#include "platform/user/text_layout.h"

#include <gtest/gtest.h>

#include "platform/user/drawing.h"

namespace qor::user {
namespace {

int FixedAdvance(uint8_t c) { return c == ' ' ? 3 : 5; }

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& line : lines) out.push_back(line.text);
  return out;
}

struct WrapCase {
  const char* text;
  UINT format;
  int width;
  std::vector<std::string> lines;
};

class LayoutLines : public ::testing::TestWithParam<WrapCase> {};

TEST_P(LayoutLines, BreaksWhereExpected) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(Texts(LayoutText(c.text, -1, c.format, c.width, FixedAdvance, 40)), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    DrawText, LayoutLines,
    ::testing::Values(
        // A carriage return, a line feed and CR LF each end one line.
        WrapCase{"one\rtwo", DT_LEFT, 100, {"one", "two"}},
        WrapCase{"one\ntwo\r\nthree", DT_LEFT, 100, {"one", "two", "three"}},
        WrapCase{"one\r\rtwo", DT_LEFT, 100, {"one", "", "two"}},
        // Single-line keeps everything on one line.
        WrapCase{"one\rtwo", DT_SINGLELINE, 100, {"one\rtwo"}},
        // "aaa bbb" is 5*3+3+5*3 = 33 wide: fits in 33, wraps in 32; the
        // blanks at the break are dropped.
        WrapCase{"aaa bbb", DT_WORDBREAK, 33, {"aaa bbb"}},
        WrapCase{"aaa bbb", DT_WORDBREAK, 32, {"aaa", "bbb"}},
        WrapCase{"aaa   bbb ccc", DT_WORDBREAK, 35, {"aaa", "bbb ccc"}},
        // A word wider than the line is not split.
        WrapCase{"abcdefghij xy", DT_WORDBREAK, 20, {"abcdefghij", "xy"}},
        // Leading blanks of a paragraph stay.
        WrapCase{"  ab", DT_WORDBREAK, 100, {"  ab"}},
        // Without DT_WORDBREAK a long line stays whole.
        WrapCase{"aaa bbb", DT_LEFT, 10, {"aaa bbb"}},
        // Wrapping works paragraph by paragraph.
        WrapCase{"aa bb\rcc dd", DT_WORDBREAK, 12, {"aa", "bb", "cc", "dd"}}));

TEST(LayoutPrefix, AmpersandUnderlinesTheNextCharacter) {
  const auto lines = LayoutText("&Old Pass&word", -1, DT_LEFT, 0, FixedAdvance, 40);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Old Password");
  EXPECT_EQ(lines[0].underlined, (std::vector<int>{0, 8}));
  // O l d _ P a s s: pens 0 5 10 15 18 23 28 33, 'w' at 38.
  EXPECT_EQ(lines[0].x[8], 38);
  EXPECT_EQ(lines[0].width, 5 * 11 + 3);
}

TEST(LayoutPrefix, DoubleAmpersandIsALiteralAndNoPrefixKeepsEverything) {
  auto lines = LayoutText("A&&B&", -1, DT_LEFT, 0, FixedAdvance, 40);
  EXPECT_EQ(lines[0].text, "A&B");
  EXPECT_TRUE(lines[0].underlined.empty());
  lines = LayoutText("&File", -1, DT_NOPREFIX, 0, FixedAdvance, 40);
  EXPECT_EQ(lines[0].text, "&File");
  EXPECT_TRUE(lines[0].underlined.empty());
}

TEST(LayoutTabs, ExpandToTheNextStop) {
  const auto lines = LayoutText("a\tb", 3, DT_EXPANDTABS, 0, FixedAdvance, 40);
  EXPECT_EQ(lines[0].x, (std::vector<int>{0, 5, 40}));
  EXPECT_EQ(lines[0].width, 45);
}

TEST(LayoutCount, StopsAtTheCountGiven) {
  EXPECT_EQ(Texts(LayoutText("abcdef", 3, DT_LEFT, 0, FixedAdvance, 40)),
            (std::vector<std::string>{"abc"}));
}

}  // namespace
}  // namespace qor::user
