// SPDX-License-Identifier: MIT
// The line ends of a profile's new lines: the file's own, else the
// system's (Windows writes "\r\n").
#include <gtest/gtest.h>

#include "platform/kernel/profile_parse.h"

namespace {

TEST(ProfileLineEnds, NewLinesEndAsTheFileDoesElseAsAsked) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"", "[S]\r\nk=v\r\n"},
      {"; c", "; c\r\n\r\n[S]\r\nk=v\r\n"},
      {"[S]\nx=1\n", "[S]\nx=1\nk=v\n"},
      {"[S]\r\nx=1", "[S]\r\nx=1\r\nk=v\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::kernel::WithProfileValue(c.before, "S", "k", "v", "\r\n"), c.after)
        << c.before;
  }
}

}  // namespace
