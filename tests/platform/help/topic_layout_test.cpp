// SPDX-License-Identifier: MIT
// Topic layout with made-up fonts (every character 6 pixels wide in the
// body, 8 in the title): exact places for the title, wrapped words,
// bullets and the rectangles of jumps.
#include "platform/help/topic_layout.h"

#include <gtest/gtest.h>

namespace qor::help {
namespace {

// Every expected place below is arithmetic on these four numbers and the layout's own constants.
// The literal 8s in the expected pieces also need kTopicMargin to be 8.
constexpr int kBody = 6, kTitle = 8, kLine = 10, kTitleLine = 14;

// The width functions ignore the byte they get, so a text's width is just its length times 6 or 8:
// "A Title" is 7 * 8 = 56 pixels.
LayoutFonts Fonts() {
  return LayoutFonts{[](uint8_t) { return kBody; }, kLine, [](uint8_t) { return kTitle; },
                     kTitleLine};
}

HelpTopic Topic(std::vector<HelpParagraph> paragraphs) {
  return HelpTopic{"t", "A Title", std::move(paragraphs)};
}

TEST(TopicLayout, TitleThenWrappedWordsWithAJumpAcrossTheBreak) {
  // 120 pixels wide: 104 for text between the margins, 17 characters.
  const HelpTopic topic = Topic({{false,
                                  {{"aaaa bbbb ", -1},
                                   {"cccc dddd", 3},
                                   {" eeee", -1}}}});
  const TopicLayout layout = LayOutTopic(topic, 120, Fonts());
  // The body starts half a line below the title: 8 + 14 + 5 = 27.
  const int body = kTopicMargin + kTitleLine + kLine / 2;
  // The space where the line breaks belongs to no piece. A piece's last field is the index of its
  // hotspot, not the jump's target: 0 here, although the target is 3.
  const std::vector<LayoutPiece> expected = {
      {8, 8, 7 * kTitle, "A Title", true, -1},
      // "aaaa bbbb cccc" is 14 characters; " dddd" would pass 17.
      {8, body, 10 * kBody, "aaaa bbbb ", false, -1},
      {8 + 10 * kBody, body, 4 * kBody, "cccc", false, 0},
      {8, body + kLine, 4 * kBody, "dddd", false, 0},
      {8 + 4 * kBody, body + kLine, 5 * kBody, " eeee", false, -1},
  };
  EXPECT_EQ(layout.pieces, expected);
  ASSERT_EQ(layout.hotspots.size(), 1u);
  EXPECT_EQ(layout.hotspots[0].target, 3);
  // A jump split by a line break stays one hotspot with one rectangle per line.
  const std::vector<LayoutRect> rects = {{68, body, 92, body + kLine},
                                         {8, body + kLine, 32, body + 2 * kLine}};
  EXPECT_EQ(layout.hotspots[0].rects, rects);
  EXPECT_EQ(layout.height, body + 2 * kLine + kTopicMargin);
  // Rectangles include their left and top edges but not the right and bottom ones: x 68 and 31
  // hit, 67 and 32 miss.
  EXPECT_EQ(layout.HotspotAt(68, body), 0);
  EXPECT_EQ(layout.HotspotAt(31, body + kLine + 9), 0);
  EXPECT_EQ(layout.HotspotAt(32, body + kLine), -1);
  EXPECT_EQ(layout.HotspotAt(67, body), -1);
}

TEST(TopicLayout, BulletsHangAndAGluedJumpStaysWithItsWord) {
  // No space parts "dialog" from "'s end", so the two runs form one word although only the first
  // is a jump.
  const HelpTopic topic = Topic({
      {true, {{"one two three four", -1}}},
      {false, {{"the ", -1}, {"dialog", 1}, {"'s end", -1}}},
      {false, {{"two", 2}, {" ", -1}, {"jumps", 5}}},
  });
  const TopicLayout layout = LayOutTopic(topic, 120, Fonts());
  const int first = kTopicMargin + kTitleLine + kLine / 2;
  // Half a line separates paragraphs: 27 + 20 + 5 = 52 here, then 52 + 10 + 5 = 67.
  const int second = first + 2 * kLine + kLine / 2;
  const int third = second + kLine + kLine / 2;
  const std::vector<LayoutPiece> expected = {
      {8, 8, 7 * kTitle, "A Title", true, -1},
      {8, first, kBody, std::string(1, kBulletChar), false, -1},
      // Hanging after the bullet: 88 pixels, 14 characters a line.
      {8 + kBulletIndent, first, 13 * kBody, "one two three", false, -1},
      {8 + kBulletIndent, first + kLine, 4 * kBody, "four", false, -1},
      {8, second, 4 * kBody, "the ", false, -1},
      {8 + 4 * kBody, second, 6 * kBody, "dialog", false, 0},
      {8 + 10 * kBody, second, 6 * kBody, "'s end", false, -1},
      {8, third, 3 * kBody, "two", false, 1},
      {8 + 3 * kBody, third, kBody, " ", false, -1},
      {8 + 4 * kBody, third, 5 * kBody, "jumps", false, 2},
  };
  EXPECT_EQ(layout.pieces, expected);
  // Hotspots are numbered in reading order through the whole topic, so the targets 1, 2 and 5 get
  // the indexes 0, 1 and 2.
  ASSERT_EQ(layout.hotspots.size(), 3u);
  EXPECT_EQ(layout.hotspots[1].target, 2);
  EXPECT_EQ(layout.hotspots[2].target, 5);
}

}  // namespace
}  // namespace qor::help
