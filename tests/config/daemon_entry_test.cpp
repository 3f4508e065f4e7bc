// SPDX-License-Identifier: MIT
// The daemon's settings file for the saver declares the setting options
// with the setup dialog's ranges and defaults, and every command-line
// piece it can put together is an option the saver takes as meant.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "config/setting_options.h"

namespace qor::config {
namespace {

// Compares the text of the settings file at QOR_DAEMON_ENTRY with the option parser and its
// tables. Entry loads the file whole, Elements cuts out the tags of one kind in file order, and
// Attribute takes a value from one tag. Read then parses the resulting words with
// ReadSettingOptions, so the tests compare parsed settings and not just spelling. Elements are
// paired with expectations by position, so their order in the file matters. A file that can't be
// opened gives empty text, which the element counts catch.
std::string Entry() {
  std::ifstream in(QOR_DAEMON_ENTRY, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The leading blank in the pattern keeps a name from matching the tail of a longer one: "set" is
// not found in arg-set="...". A missing attribute and an empty one both give "".
std::string Attribute(const std::string& element, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(element, match, std::regex("\\s" + name + "=\"([^\"]*)\""))) return {};
  return match[1];
}

// The blank required after the tag keeps "option" from matching "<options". A match may span lines
// but stops at the first '>', so attribute values must not contain one.
std::vector<std::string> Elements(const std::string& text, const std::string& tag) {
  std::vector<std::string> found;
  const std::regex pattern("<" + tag + "\\s[^>]*>");
  // The iterator keeps a pointer to the pattern, which therefore has to be a named object that
  // outlives the loop.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    found.push_back(it->str());
  }
  return found;
}

SettingOverrides Read(const std::string& words) {
  std::vector<std::string> args;
  std::istringstream in(words);
  for (std::string word; in >> word;) args.push_back(word);
  SettingOverrides got;
  std::string error;
  // EXPECT and not ASSERT, since ASSERT can only be used in functions returning void; after a
  // refusal the caller still gets whatever was parsed.
  EXPECT_TRUE(ReadSettingOptions(args, got, error)) << words << ": " << error;
  return got;
}

TEST(DaemonEntryTest, NumbersHaveTheDialogsRangesAndTheStoredDefaults) {
  const SaverSettings defaults;
  struct Number {
    const char* arg;
    SettingRange range;
    INT16 defaultValue;
    // A member pointer lets one loop check a different setting in each row.
    std::optional<INT16> SettingOverrides::*field;
  };
  const Number numbers[] = {
      {"-points %", RangeOf(&SaverSettings::maxPoints), defaults.maxPoints,
       &SettingOverrides::maxPoints},
      {"-steps %", RangeOf(&SaverSettings::morphSteps), defaults.morphSteps,
       &SettingOverrides::morphSteps},
      {"-interval %", RangeOf(&SaverSettings::timerInterval), defaults.timerInterval,
       &SettingOverrides::timerInterval},
  };
  const std::vector<std::string> elements = Elements(Entry(), "number");
  // Has to stop the test on a mismatch, because the loop indexes numbers by the element's
  // position.
  ASSERT_EQ(elements.size(), std::size(numbers));
  for (size_t i = 0; i < elements.size(); ++i) {
    const std::string& element = elements[i];
    const Number& number = numbers[i];
    EXPECT_EQ(Attribute(element, "arg"), number.arg) << element;
    EXPECT_EQ(Attribute(element, "low"), std::to_string(number.range.low)) << element;
    EXPECT_EQ(Attribute(element, "high"), std::to_string(number.range.high)) << element;
    EXPECT_EQ(Attribute(element, "default"), std::to_string(number.defaultValue)) << element;
    std::string arg = number.arg;
    // Puts the upper limit in place of '%', so the parser must accept the limit itself. An option
    // that set nothing leaves the optional empty, which compares unequal.
    arg.replace(arg.find('%'), 1, std::to_string(number.range.high));
    EXPECT_EQ(Read(arg).*number.field, number.range.high) << arg;
  }
}

TEST(DaemonEntryTest, TheColourMenuIsTheSixteenAfterTheStoredOneAndTheBoxesAreTheFlags) {
  const std::vector<std::string> options = Elements(Entry(), "option");
  ASSERT_EQ(options.size(), 17u);
  EXPECT_EQ(Attribute(options[0], "arg-set"), "") << "the first, the default, adds nothing";
  for (int i = 0; i < 16; ++i) {
    const std::string arg = Attribute(options[i + 1], "arg-set");
    // Shifted by one for the leading default entry: options[1] has to give ColorTable[0], and
    // options[16] ColorTable[15].
    EXPECT_EQ(Read(arg).drawingColor, ColorTable[i]) << arg;
  }

  const std::vector<std::string> boxes = Elements(Entry(), "boolean");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(Attribute(boxes[0], "arg-set"), "-random-color");
  EXPECT_EQ(Read(Attribute(boxes[0], "arg-set")).randomColor, true);
  // Mutations are on by default: the box adds its option when cleared.
  EXPECT_EQ(Attribute(boxes[1], "arg-unset"), "-no-mutations");
  EXPECT_EQ(Read(Attribute(boxes[1], "arg-unset")).randomMutations, false);
}

}  // namespace
}  // namespace qor::config
