// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "qor_version.h"
#include "tools/qorfract/command_registry.h"

namespace qor::tools {
namespace {

// Checks the points command, first alone and then through the whole qorfract command line, with
// output caught in string streams. RunPoints looks the command up in the registry and calls it
// without its name, while RunCommandLine takes the name as its first argument. The exit codes kept
// apart are 0 for success, 1 for output that could not be written and 2 for wrong usage.
struct Result {
  int code;
  std::string out;
  std::string err;
};

// A fatal ASSERT cannot be used in a function that returns a value, so an unregistered command is
// noted as a failure and returned as code -1, which no test expects.
Result RunPoints(const std::vector<std::string>& args) {
  const Command* command = FindCommand("points");
  EXPECT_NE(command, nullptr);
  if (command == nullptr) return {-1, "", ""};
  std::ostringstream out;
  std::ostringstream err;
  const int code = command->run(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(PointsCommand, PrintsPresetPointsAndSeed) {
  const Result r = RunPoints({"--seed", "0", "--count", "5"});
  EXPECT_EQ(r.code, 0);
  // The seed printed last is not the one passed in: from seed 0 it is 2884733762 after five
  // points, but 134775814 after one.
  EXPECT_EQ(r.out,
            "preset 1\n"
            "140 420\n460 100\n300 260\n220 340\n500 60\n"
            "seed 2884733762\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(RunPoints({"--seed=0", "--count=5"}).out, r.out);
}

TEST(PointsCommand, MutationLineAndOtherScreens) {
  const Result r = RunPoints({"--count", "1", "--mutate", "--seed", "0"});
  EXPECT_EQ(r.code, 0);
  // Without --mutate the same seed and count give the point 320 240, so the mutation changes both
  // the point and the final seed.
  EXPECT_EQ(r.out, "preset 1\nmutation -0.937314987 f 1\n320 409\nseed 1172187917\n");

  // 640x350 with 38:48 pixels: the centre column stays, the rows shrink.
  const Result ega = RunPoints({"--seed", "0", "--count", "2", "--screen", "640x350", "--aspect", "38:48"});
  EXPECT_EQ(ega.code, 0);
  // The two points lie opposite each other about the centre (320, 175), 131 columns and 104 rows
  // away. 131 * 38 = 4978 and 104 * 48 = 4992 are nearly equal, so on these tall pixels the pair
  // still lies on a true diagonal.
  EXPECT_EQ(ega.out, "preset 1\n189 279\n451 71\nseed 3698175007\n");
}

TEST(PointsCommand, BadArgumentsGiveOneLineAndExitCode2) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Limits are tried one step outside the range, such as 0 and 16384 for --count. The value " 5"
  // shows that leading blanks are not skipped, and a repeated option is refused even when both
  // values agree.
  const Case cases[] = {
      {{"--seed", "x1", "--count", "5"}, "--seed takes a number from 0 to 4294967295, not \"x1\""},
      {{"--seed", "4294967296", "--count", "5"},
       "--seed takes a number from 0 to 4294967295, not \"4294967296\""},
      {{"--seed", "0", "--count", "0"}, "--count takes a number from 1 to 16383, not \"0\""},
      {{"--seed", "0", "--count", "16384"}, "--count takes a number from 1 to 16383, not \"16384\""},
      {{"--seed", "0", "--count", " 5"}, "--count takes a number from 1 to 16383, not \" 5\""},
      // What was given is quoted with its control bytes escaped.
      {{"--seed", "0\n1\x1b[2J", "--count", "5"},
       "--seed takes a number from 0 to 4294967295, not \"0\\n1\\x1b[2J\""},
      {{"--seed", "0", "--count", "5", "--screen", "0x480"},
       "--screen takes WxH with W and H from 1 to 32767, not \"0x480\""},
      {{"--seed", "0", "--count", "5", "--screen", "640x32768"},
       "--screen takes WxH with W and H from 1 to 32767, not \"640x32768\""},
      {{"--seed", "0", "--count", "5", "--aspect", "1:0"},
       "--aspect takes AX:AY with AX and AY from 1 to 32767, not \"1:0\""},
      {{"--seed", "0", "--count", "5", "--fast"}, "unknown option \"--fast\""},
      {{"--seed", "0", "--count"}, "--count needs a value"},
      {{"--count", "5"}, "--seed S is required"},
      {{"--seed", "0"}, "--count N is required"},
      {{"--seed", "0", "--count", "5", "--seed", "1"}, "--seed is given twice"},
      {{"--seed=0", "--count=5", "--count=5"}, "--count is given twice"},
      {{"--seed=0", "--count=5", "--mutate", "--mutate"}, "--mutate is given twice"},
      {{"--seed=0", "--count=5", "--mutate=1"}, "--mutate takes no value"},
      {{"--seed=", "--count=5"}, "--seed takes a number from 0 to 4294967295, not \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Result r = RunPoints(c.args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    // The whole error text is compared, so a second line or a missing line end would fail too.
    EXPECT_EQ(r.err, "qorfract points: " + c.message + "\n");
  }
}

TEST(PointsCommand, HelpPrintsTheUsage) {
  // The first list spells out its type because bare braces give the loop no element type to
  // deduce. The last one lacks --count, yet help is printed instead of the complaint about it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--seed", "0", "-h"}}) {
    SCOPED_TRACE(args.back());
    const Result r = RunPoints(args);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("usage: qorfract points --seed S --count N [--mutate] [--screen WxH] "
                          "[--aspect AX:AY]\n", 0), 0u);
    EXPECT_EQ(r.err, "");
  }
}

TEST(CommandLine, HelpListsTheCommandsAndUnknownOnesAreUsageErrors) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCommandLine({"--help"}, out, err), 0);
  // The leading line break in the searched text ties the entry to the start of a line, so the
  // indentation is checked as well.
  EXPECT_NE(out.str().find("\n  points  print the screen points of one attractor\n"),
            std::string::npos);
  EXPECT_NE(out.str().find("\n       qorfract --help | -h | help       this list\n"),
            std::string::npos);
  EXPECT_EQ(err.str(), "");
  for (const char* ask : {"-h", "help"}) {
    std::ostringstream same;
    EXPECT_EQ(RunCommandLine({ask}, same, err), 0);
    EXPECT_EQ(same.str(), out.str()) << ask;
  }

  std::ostringstream version;
  EXPECT_EQ(RunCommandLine({"--version"}, version, err), 0);
  // QOR_VERSION_TEXT is joined to the neighbouring literals when compiled, so the expectation
  // follows the version without an edit here.
  EXPECT_EQ(version.str(), "qorfract (Qor Fractals) " QOR_VERSION_TEXT "\n");

  struct Case {
    std::vector<std::string> commandLine;
    std::string message;
  };
  // In the last case the carriage return comes out as \r and the backslash is doubled, so a
  // backslash that was typed cannot be mistaken for the start of an escape.
  const Case cases[] = {
      {{}, "qorfract: no command given (try qorfract --help)\n"},
      {{"draw", "--seed", "0"}, "qorfract: unknown command \"draw\" (try qorfract --help)\n"},
      {{"dr\raw\\"}, "qorfract: unknown command \"dr\\raw\\\\\" (try qorfract --help)\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream o;
    std::ostringstream e;
    EXPECT_EQ(RunCommandLine(c.commandLine, o, e), 2);
    EXPECT_EQ(o.str(), "");
    EXPECT_EQ(e.str(), c.message);
  }

  std::ostringstream pointsOut;
  EXPECT_EQ(RunCommandLine({"points", "--seed", "0", "--count", "1"}, pointsOut, err), 0);
  EXPECT_EQ(pointsOut.str(), "preset 1\n320 240\nseed 134775814\n");
}

// Standard output on a full disk: every byte is refused.
class RefusingBuffer : public std::streambuf {
 protected:
  // The buffer has no storage of its own, so each character written ends up here. Returning eof
  // makes the stream set its bad state, which is how the caller can notice the loss.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandLine, OutputThatCannotBeWrittenIsAFailure) {
  // One line runs a command and the other prints the list of commands, so both kinds of output
  // must be checked for failure.
  for (const std::vector<std::string>& commandLine :
       {std::vector<std::string>{"points", "--seed", "0", "--count", "5"},
        std::vector<std::string>{"--help"}}) {
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    // The code is 1 and not 2, since the command line itself was right.
    EXPECT_EQ(RunCommandLine(commandLine, out, err), 1) << commandLine.front();
    EXPECT_EQ(err.str(), "qorfract: the output could not be written\n") << commandLine.front();
  }
}

}  // namespace
}  // namespace qor::tools
