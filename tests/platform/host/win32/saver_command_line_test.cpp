// SPDX-License-Identifier: MIT
// The command lines Windows gives a screen saver, as the program and the
// Win32 host see them.
#include "platform/host/win32/saver_command_line.h"

#include <gtest/gtest.h>

namespace qor::host::win32 {
namespace {

using Mode = SaverCommandLine::Mode;
using Args = std::vector<std::string>;

struct Case {
  Args args;
  Mode mode;
  uintptr_t window;
  Args programArgs;
};

TEST(SaverCommandLine, WindowsFormsBecomeTheProgramsOwn) {
  const Case cases[] = {
      // Opened by the user: the setup dialog.
      {{}, Mode::kProgram, 0, {"/c"}},
      {{"/c"}, Mode::kProgram, 0, {"/c"}},
      {{"-c"}, Mode::kProgram, 0, {"-c"}},
      {{"/c:1234"}, Mode::kProgram, 1234, {"/c"}},
      {{"/C:66"}, Mode::kProgram, 66, {"/c"}},
      {{"-c:77"}, Mode::kProgram, 77, {"/c"}},
      {{"/c:"}, Mode::kProgram, 0, {"/c"}},
      {{"/c:12ab"}, Mode::kProgram, 0, {"/c"}},
      // The program's own dispatch: only "/c" and "-c" are its dialog.
      {{"/s"}, Mode::kProgram, 0, {"/s"}},
      {{"/S"}, Mode::kProgram, 0, {"/S"}},
      {{"/C"}, Mode::kProgram, 0, {"/C"}},
      {{"/c", "extra"}, Mode::kProgram, 0, {"/c", "extra"}},
      {{"/cx"}, Mode::kProgram, 0, {"/cx"}},
      // The preview, with its window after a blank or a colon.
      {{"/p", "4660"}, Mode::kPreview, 4660, {"/p"}},
      {{"/p:4660"}, Mode::kPreview, 4660, {"/p"}},
      {{"/P", "99"}, Mode::kPreview, 99, {"/p"}},
      {{"-p", "4294967295"}, Mode::kPreview, 0xFFFFFFFFu, {"/p"}},
      // The change-password dialog, owned when the number is good.
      {{"/a", "555"}, Mode::kChangePassword, 555, {"/a"}},
      {{"/a:555"}, Mode::kChangePassword, 555, {"/a"}},
      {{"/a"}, Mode::kChangePassword, 0, {"/a"}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    SaverCommandLine line;
    std::string error;
    ASSERT_TRUE(ParseSaverCommandLine(c.args, line, error)) << error;
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.window, c.window);
    EXPECT_EQ(line.programArgs, c.programArgs);
  }
}

TEST(SaverCommandLine, APreviewWithoutItsWindowIsRefused) {
  const Args cases[] = {{"/p"}, {"/p:"}, {"/p", "0"}, {"/p", "x12"}, {"/p", "4294967296"},
                        {"/p:-5"}};
  for (const Args& args : cases) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    SaverCommandLine line;
    std::string error;
    EXPECT_FALSE(ParseSaverCommandLine(args, line, error));
    EXPECT_EQ(error, args[0] + " needs the number of the window to draw the preview into");
  }
}

}  // namespace
}  // namespace qor::host::win32
