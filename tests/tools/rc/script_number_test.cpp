// SPDX-License-Identifier: MIT
// Numbers as a resource script writes them.
#include "tools/rc/script_lexer.h"

#include <gtest/gtest.h>

namespace qor::rc {
namespace {

// A table of spellings is run through ParseScriptNumber, checking both how each one is classified
// and the value it yields.
TEST(ScriptNumber, DecimalAndHexadecimalWithTheirSuffixOnly) {
  struct Case {
    const char* written;
    NumberSyntax syntax;
    uint32_t value;
  };
  // The limit is 32 bits: 4294967295 is accepted and 4294967296 is too large. A leading zero is
  // refused whatever follows, so 09 is treated like 012, while 0 alone is a number. One L in
  // either case may end a number, but not two.
  const Case cases[] = {
      {"0", NumberSyntax::kNumber, 0},
      {"160", NumberSyntax::kNumber, 160},
      {"0x50810000", NumberSyntax::kNumber, 0x50810000},
      {"0X80c800C0L", NumberSyntax::kNumber, 0x80C800C0},
      {"32515l", NumberSyntax::kNumber, 32515},
      {"4294967295", NumberSyntax::kNumber, 0xFFFFFFFF},
      {"0xFFFFFFFF", NumberSyntax::kNumber, 0xFFFFFFFF},
      {"4294967296", NumberSyntax::kTooLarge, 0},
      {"0x100000000", NumberSyntax::kTooLarge, 0},
      {"012", NumberSyntax::kLeadingZero, 0},
      {"09", NumberSyntax::kLeadingZero, 0},
      {"0x", NumberSyntax::kMalformed, 0},
      {"12ab", NumberSyntax::kMalformed, 0},
      {"0xG1", NumberSyntax::kMalformed, 0},
      {"1LL", NumberSyntax::kMalformed, 0},
      {"L", NumberSyntax::kMalformed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // Refused spellings expect 0 as well, so 12ab must not leave a partial 12 behind.
    uint32_t value = 0;
    EXPECT_EQ(ParseScriptNumber(c.written, &value), c.syntax);
    EXPECT_EQ(value, c.value);
  }
}

}  // namespace
}  // namespace qor::rc
