// SPDX-License-Identifier: MIT
// The help file format: what a file parses into, and the line and reason of
// every mistake it refuses.
#include "platform/help/help_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qor::help {

// Feeds ParseHelpFile small texts held in memory, then the saver's real help file, and checks the
// topics it builds or the line and reason it gives. Topics hold paragraphs, paragraphs hold runs,
// and a run's jump is the index of the topic it leads to, or -1 for plain text. PrintTo lets
// googletest show paragraphs that differ; it is found through the argument's namespace, so it must
// stay outside the unnamed one.
void PrintTo(const HelpParagraph& p, std::ostream* out) {
  *out << (p.bullet ? "- " : "") << "{";
  // The sample's second bullet, for example, prints as - {[second bullet|-1]}.
  for (const HelpRun& r : p.runs) *out << "[" << r.text << "|" << r.jump << "]";
  *out << "}";
}

namespace {

HelpRun Plain(std::string text) { return HelpRun{std::move(text), -1}; }
// The topic is its position in the file and not its id, so reordering the sample's topics changes
// the numbers expected below.
HelpRun Jump(std::string text, int topic) { return HelpRun{std::move(text), topic}; }

TEST(HelpFile, TopicsParagraphsBulletsAndJumps) {
  // Line endings are mixed on purpose. A line break, with any tab or blanks after it, becomes one
  // space, even inside a jump's text; a blank line or a new "- " ends the paragraph.
  const char* text =
      "# a comment\r\n"
      "@title  Sample Help \r\n"
      "\n"
      "@topic contents Contents\n"
      "First line\n"
      "\tgoes on, see [the other\n"
      "topic](other)'s end.\n"
      "# a comment inside a paragraph keeps it open\n"
      "still the first.\n"
      "\n"
      "- a bullet [Other](other)\n"
      "  continued\n"
      "- second bullet\n"
      "\n"
      "Literal \\[x](other) and [section] and \\\\.\n"
      "@topic other The Other Topic\n"
      "Back to [Contents]( contents ).\n";
  HelpFileError error;
  const std::optional<HelpFile> file = ParseHelpFile(text, &error);
  ASSERT_TRUE(file) << error.line << ": " << error.reason;
  EXPECT_EQ(file->title, "Sample Help");
  ASSERT_EQ(file->topics.size(), 2u);
  EXPECT_EQ(file->topics[0].id, "contents");
  EXPECT_EQ(file->topics[0].title, "Contents");
  EXPECT_EQ(file->topics[1].title, "The Other Topic");
  // The jump to "other" gives 1 although that topic comes later in the text, so jumps may point
  // forward. In the last paragraph the file holds \[x](other), which stays literal, [section] with
  // no parenthesis after it, which is no jump, and \\, which leaves one backslash.
  const std::vector<HelpParagraph> expected = {
      {false,
       {Plain("First line goes on, see "), Jump("the other topic", 1),
        Plain("'s end. still the first.")}},
      {true, {Plain("a bullet "), Jump("Other", 1), Plain(" continued")}},
      {true, {Plain("second bullet")}},
      {false, {Plain("Literal [x](other) and [section] and \\.")}},
  };
  EXPECT_EQ(file->topics[0].paragraphs, expected);
  // The blanks inside ( contents ) are dropped before the id is looked up, giving topic 0.
  const std::vector<HelpParagraph> back = {
      {false, {Plain("Back to "), Jump("Contents", 0), Plain(".")}}};
  EXPECT_EQ(file->topics[1].paragraphs, back);
  EXPECT_EQ(file->FindTopic("other"), 1);
  // Ids are matched by case, and -1 means no such topic.
  EXPECT_EQ(file->FindTopic("Other"), -1);
}

TEST(HelpFile, MistakesAreRefusedWithTheirLine) {
  using namespace std::literals;
  struct Case {
    // A view made with the sv suffix carries its length, so the case with a zero byte reaches the
    // parser whole instead of ending at that byte.
    std::string_view text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {""sv, 0, "the file has no @topic"},
      {"# only comments\n@title T\n"sv, 0, "the file has no @topic"},
      {"Text first\n@topic a A\n"sv, 1, "text comes before the first @topic"},
      {"@topic a A\n@topic a Again\n"sv, 2, "the topic id \"a\" is used twice"},
      {"@topic a\n"sv, 1, "@topic needs an id and a title"},
      {"@topic a/b Title\n"sv, 1,
       "a topic id is letters, digits, '-', '_' and '.', not \"a/b\""},
      {"@title One\n@title Two\n@topic a A\n"sv, 2, "the file has a second @title"},
      {"@title\n"sv, 1, "@title needs the title"},
      {"@topic a A\n@heading B\n"sv, 2, "there is no directive @heading"},
      {"@topic a A\ntext\nmore [x](nowhere) here\n"sv, 3,
       "a jump leads to \"nowhere\", which is no topic"},
      {"@topic a A\n\nsee [x](a\n"sv, 3, "a jump's topic id has no closing ')'"},
      {"@topic a A\nsee [ ](a)\n"sv, 2, "a jump needs text to show"},
      {"@topic a A\nzero \0 byte\n"sv, 2, "a help file is text, and this line holds a zero byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    HelpFileError error;
    EXPECT_FALSE(ParseHelpFile(c.text, &error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.reason, c.reason);
  }
}

TEST(HelpFile, RefusesAFileLargerThanTheLimit) {
  // The topic line is valid and adds 11 bytes to a body that already fills the limit, so size is
  // the only ground for refusal.
  const std::string text = "@topic a A\n" + std::string(kMaxHelpFileBytes, 'x');
  HelpFileError error;
  EXPECT_FALSE(ParseHelpFile(text, &error));
  EXPECT_EQ(error.line, 0);
  EXPECT_EQ(error.reason, "the file is larger than 4 MiB");
}

// The saver's own help file parses, opens at its contents, and every topic
// but the contents can be reached from it.
TEST(HelpFile, TheSaversHelpFileParsesAndEveryTopicIsReachable) {
  std::ifstream in(QORSCR_HLP_PATH, std::ios::binary);
  ASSERT_TRUE(in) << QORSCR_HLP_PATH;
  std::stringstream text;
  text << in.rdbuf();
  HelpFileError error;
  const std::optional<HelpFile> file = ParseHelpFile(text.str(), &error);
  ASSERT_TRUE(file) << "line " << error.line << ": " << error.reason;
  EXPECT_EQ(file->title, "Qor Fractals Help");
  // Indexing is sound here because a file without any @topic would have been refused above.
  EXPECT_EQ(file->topics[0].id, "contents");
  // A walk along the jumps from topic 0, with one flag per topic and a stack of topics still to be
  // read.
  std::vector<bool> reached(file->topics.size(), false);
  std::vector<int> todo = {0};
  reached[0] = true;
  while (!todo.empty()) {
    const int t = todo.back();
    todo.pop_back();
    for (const HelpParagraph& p : file->topics[static_cast<size_t>(t)].paragraphs) {
      for (const HelpRun& r : p.runs) {
        if (r.jump >= 0 && !reached[static_cast<size_t>(r.jump)]) {
          // Marked when pushed and not when popped, so a topic enters the stack at most once and
          // the walk ends even where topics lead back to each other.
          reached[static_cast<size_t>(r.jump)] = true;
          todo.push_back(r.jump);
        }
      }
    }
  }
  // EXPECT and not ASSERT, so one run names every topic that cannot be reached.
  for (size_t i = 0; i < reached.size(); ++i) {
    EXPECT_TRUE(reached[i]) << file->topics[i].id;
  }
  // The setup dialog's every setting has its topic.
  for (const char* id : {"setup", "points", "colour", "mutations", "morph-steps", "timer",
                         "password", "ending", "qorfract", "daemon"}) {
    // These ids must match the help file exactly; renaming a topic there means changing it here
    // too.
    EXPECT_GE(file->FindTopic(id), 0) << id;
  }
}

}  // namespace
}  // namespace qor::help
