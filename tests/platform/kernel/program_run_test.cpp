// SPDX-License-Identifier: MIT
// The run object: each run's parts are its own, a run inside another gives
// the outer one back, calls outside any run have a run of their own that a
// program run ends, and parts go the last made first.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/program_run.h"

namespace qor::kernel {
namespace {

struct Counter {
  int value = 0;
};

std::string g_ends;

struct First {
  ~First() { g_ends += "first "; }
};
struct Second {
  // Its end may still ask for a part made before it.
  ~Second() { g_ends += "second(" + std::to_string(RunPart<Counter>().value) + ") "; }
};

TEST(ProgramRun, EachRunHasItsOwnPartsAndNothingOfOneIsLeftForTheNext) {
  RunPart<Counter>().value = 5;  // outside any program run
  {
    ProgramRun run;
    EXPECT_EQ(RunPart<Counter>().value, 0);
    RunPart<Counter>().value = 7;
    {
      ProgramRun inner;
      EXPECT_EQ(RunPart<Counter>().value, 0);
      RunPart<Counter>().value = 9;
    }
    EXPECT_EQ(RunPart<Counter>().value, 7);
  }
  // The run outside ended when the program run started: a fresh one now.
  EXPECT_EQ(RunPart<Counter>().value, 0);
}

TEST(ProgramRun, PartsEndTheLastMadeFirst) {
  g_ends.clear();
  {
    ProgramRun run;
    RunPart<Counter>().value = 3;
    RunPart<First>();
    RunPart<Second>();
  }
  EXPECT_EQ(g_ends, "second(3) first ");
}

}  // namespace
}  // namespace qor::kernel
