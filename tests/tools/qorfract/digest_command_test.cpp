// SPDX-License-Identifier: MIT
#include "tools/qorfract/digest_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "password/password_digest.h"
#include "tools/qorfract/command_registry.h"

namespace qor::tools {
namespace {

// Calls RunDigest in-process on string streams and checks its exit code, its two outputs and how
// much input it consumed. Every test goes through Digest, which builds fresh streams for each
// call, so no case sees what another left behind. Accepted passwords are compared with exact
// stored forms. Refused ones must give kUsageError, an empty output and one exact message.
struct Result {
  int code;
  std::string out;
  std::string err;
  bool readInput;
  std::streampos inputLeft;  // where the input stood afterwards
};

// The lambda records that RunDigest announced it was about to read; the tests expect that for
// neither help nor bad arguments.
Result Digest(const std::vector<std::string>& args, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  bool readInput = false;
  const int code = RunDigest(args, in, out, err, [&] { readInput = true; });
  // Reading to the end of input sets the stream's fail state, and tellg would then return -1
  // instead of the position.
  in.clear();
  return {code, out.str(), err.str(), readInput, in.tellg()};
}

TEST(DigestCommand, PrintsTheStoredFormOfTheFirstLine) {
  struct Case {
    std::string input;
    std::string out;
  };
  // The carriage return lengthens the password from 6 to 7 bytes, and every character of the
  // result differs, not just the last. The 63 x's are the longest password accepted.
  const Case cases[] = {
      {"secret\n", "sbxA@r\n"},
      {"secret", "sbxA@r\n"},  // the end of input ends it too
      {"secret\nsecond line", "sbxA@r\n"},
      {"secret\r\n", "3OtqSlJ\n"},  // a carriage return is a byte of it
      {"", "\n"},
      {"\n", "\n"},
      {std::string(63, 'x') + "\n",
       "8Ro{N`hosTAECnT0}fK0elT_FSMXK]iJUS^b_^&CPxRnTX?c=xFy@ENBMKYekuG\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const Result r = Digest({"--key", "0x10"}, c.input);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
  // Decimal keys are the same keys.
  EXPECT_EQ(Digest({"--key", "16"}, "secret\n").out, "sbxA@r\n");
  EXPECT_EQ(Digest({"--key=16"}, "secret\n").out, "sbxA@r\n");
}

TEST(DigestCommand, WithoutAKeyTheProgramsKey) {
  char expected[64] = "Qor Fractals";
  // The buffer is source and destination at once, so it holds the stored form afterwards. No key
  // is passed here either, which is what makes the two results comparable.
  password::ScramblePassword(expected, expected);
  const Result r = Digest({}, "Qor Fractals\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, std::string(expected) + "\n");
}

TEST(DigestCommand, RefusesLongPasswordsAndNulBytes) {
  struct Case {
    std::string input;
    std::string err;
  };
  const std::string tooLong = "qorfract digest: the password is longer than 63 bytes\n";
  const std::string nul = "qorfract digest: the password holds a NUL byte\n";
  // 64 bytes is one too many, with or without a line end. The NUL cases pass an explicit length
  // because a plain literal would stop at the first NUL.
  const Case cases[] = {
      {std::string(64, 'x'), tooLong},
      {std::string(64, 'x') + "\n", tooLong},
      {std::string(100, 'x') + "\n", tooLong},
      {std::string("a\0b\n", 4), nul},
      {std::string("\0", 1), nul},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.size());
    const Result r = Digest({"--key", "0x10"}, c.input);
    EXPECT_EQ(r.code, kUsageError);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(DigestCommand, BadArgumentsReadNothing) {
  const auto keyLine = [](const std::string& value) {
    return "qorfract digest: --key takes a number from 0 to 4294967295 (decimal or 0x hex), not \"" +
           value + "\"\n";
  };
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // 4294967296 is one above the largest 32-bit key. In the "--key=", "--key=1" case the empty
  // value is reported, not the repetition.
  const Case cases[] = {
      {{"--key"}, keyLine("")},
      {{"--key", "-1"}, keyLine("-1")},
      {{"--key", "4294967296"}, keyLine("4294967296")},
      {{"--key", "0x"}, keyLine("0x")},
      {{"--key", "ten"}, keyLine("ten")},
      {{"--key=", "--key=1"}, keyLine("")},
      {{"--key=1", "--key", "1"}, "qorfract digest: --key is given twice\n"},
      {{"secret"},
       "qorfract digest: unknown argument \"secret\" (the password is read from standard input)\n"},
      {{"se\x1b[8mcret\n"},
       "qorfract digest: unknown argument \"se\\x1b[8mcret\\n\" (the password is read from "
       "standard input)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Result r = Digest(c.args, "secret\n");
    EXPECT_EQ(r.code, kUsageError);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(r.readInput);
    // Position 0 shows that not one byte was taken from the stream, whatever the callback
    // reported.
    EXPECT_EQ(r.inputLeft, std::streampos(0));
  }
}

TEST(DigestCommand, HelpAndRegistration) {
  EXPECT_EQ(Digest({"--key", "1", "-h"}, "secret\n").out, Digest({"--help"}, "").out);
  const Result help = Digest({"--help"}, "secret\n");
  EXPECT_EQ(help.code, 0);
  // Searching backwards from position 0 can match only at the start, so this checks that the text
  // begins with the usage line.
  EXPECT_EQ(help.out.rfind("usage: qorfract digest [--key K] < password\n", 0), 0u);
  EXPECT_NE(help.out.find("never taken from the command line"), std::string::npos);
  EXPECT_FALSE(help.readInput);

  const Command* command = FindCommand("digest");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->help, "print the stored form of a password read from standard input");
}

}  // namespace
}  // namespace qor::tools
