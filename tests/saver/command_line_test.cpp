// SPDX-License-Identifier: MIT
// The first argument and the mode it chooses.
#include <gtest/gtest.h>

#include <string>

#include "saver/command_line.h"

namespace {

using qor::saver::FirstArgument;
using qor::saver::IsSetupArgument;

// Each row checks two stages: the line is cut down to its first argument, and that argument alone
// decides the mode. The match is exact and minds the case, so "/c more words" means setup, while
// "/C", "-cx" and "/c:1234" do not.
TEST(CommandLine, FirstArgumentAndMode) {
  struct Case {
    std::string line;
    std::string argument;
    bool setup;
  };
  const Case cases[] = {
      {"", "", false},
      {"   \t ", "", false},
      {"/c", "/c", true},
      {"-c", "-c", true},
      {"   /c", "/c", true},
      {"\t-c", "-c", true},
      {"/c more words", "/c", true},
      {std::string("\x01\x1f") + "/c", "/c", true},  // control characters count as blanks
      {"/C", "/C", false},
      {"-C", "-C", false},
      {"/c:1234", "/c:1234", false},
      {"-cx", "-cx", false},
      {"c", "c", false},
      {"/s", "/s", false},
      {"/p 1234", "/p", false},
      {"\"/c\"", "\"/c\"", false},  // no quoting
  };
  for (const Case& c : cases) {
    // The brackets make blanks in the line visible when a row fails.
    EXPECT_EQ(FirstArgument(c.line), c.argument) << "line [" << c.line << "]";
    EXPECT_EQ(IsSetupArgument(FirstArgument(c.line)), c.setup) << "line [" << c.line << "]";
  }
}

}  // namespace
