// SPDX-License-Identifier: MIT
// qorscr --help, -h and --version answer on standard output; every other
// first argument runs the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qor_install_paths.h"
#include "qor_version.h"
#include "saver/program_information.h"

namespace {

using qor::saver::AnswerInformationRequest;
using qor::saver::InformationFor;

TEST(ProgramInformation, OnlyHelpAndVersionAreAnswered) {
  const std::string usage(InformationFor("--help"));
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test: the result is 0 or npos, whatever follows the first line.
  EXPECT_EQ(usage.rfind("Usage: qorscr [/s | -root | -window-id ID] [SETTING OPTION...]\n", 0),
            0u)
      << usage;
  EXPECT_EQ(InformationFor("-h"), usage);
  EXPECT_EQ(InformationFor("--version"), "qorscr (Qor Fractals) " QOR_VERSION_TEXT "\n");
  // An empty answer means that the program is to run. The whole argument has to match, case
  // included: --help=x and --versions merely begin with an answered word, and --HELP and -H differ
  // from one only in case.
  for (const char* runs : {"", "/c", "-c", "/s", "-root", "--HELP", "-help", "--help=x",
                           "--versions", "-v", "-H", "/?"}) {
    SCOPED_TRACE(runs);
    EXPECT_TRUE(InformationFor(runs).empty());
  }
}

TEST(ProgramInformation, UsageNamesEveryModeAndSetting) {
  const std::string usage(InformationFor("--help"));
  for (const char* item : {"/s", "/c, -c", "-root", "-window-id ID", "--version", "DISPLAY",
                           "XSCREENSAVER_WINDOW", "QORSCR_WINDIR", "XDG_CONFIG_HOME",
                           "QORSCR_FPS", "QORSCR_NO_SHM", "QORSCR_HEAP", "QORSCR_HOST",
                           "QORSCR_SCRIPT", "QORSCR_SCREEN", "QORSCR_SCALE",
                           "QORSCR_HELP_SCRIPT", "QORSCR_HELP_CHANNEL", "XDG_RUNTIME_DIR",
                           "-points N", "-steps N", "-interval N", "-color C",
                           "-random-color", "-no-random-color", "-mutations", "-no-mutations",
                           "--NAME=VALUE", "QORSCR.HLP", "CONTROL.INI",
                           "[Screen Saver.Qor Fractals]", "Exit status:"}) {
    SCOPED_TRACE(item);
    EXPECT_NE(usage.find(item), std::string::npos);
  }
  // The files where this build installs them.
  for (const std::string file :
       {QOR_INSTALL_PREFIX "/share/qorscr/QORSCR.HLP", QOR_INSTALL_PREFIX "/libexec/qorscr/qorhelp",
        QOR_INSTALL_DATADIR "/xscreensaver/config/qorscr.xml",
        QOR_INSTALL_LIBEXECDIR "/xscreensaver/qorscr",
        QOR_INSTALL_LIBEXECDIR "/xsecurelock/qorscr"}) {
    // The two spaces and the newline pin the path to a complete line ending, so a longer path that
    // merely contains this one does not count.
    EXPECT_NE(usage.find("  " + file + "\n"), std::string::npos) << file;
  }
  // Lines fit a terminal of 80 columns.
  size_t start = 0;
  // end is the index of the newline, so end - start is the line's length without it; an empty line
  // gives 0.
  for (size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
  }
}

TEST(ProgramInformation, AnswerGoesToTheStreamAndAFullOneFails) {
  char program[] = "qorscr";
  char version[] = "--version";
  char setup[] = "/c";
  char* answered[] = {program, version, nullptr};
  char* runs[] = {program, setup, nullptr};
  char* bare[] = {program, nullptr};

  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  // -1 is neither outcome, so the 0 expected below proves that the call set code.
  int code = -1;
  ASSERT_TRUE(AnswerInformationRequest(2, answered, out, code));
  EXPECT_EQ(code, 0);
  // C requires a reposition between writing a stream and reading it back; rewind does that and
  // flushes the buffered answer.
  std::rewind(out);
  char line[64] = {};
  ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
  EXPECT_EQ(std::string(line), "qorscr (Qor Fractals) " QOR_VERSION_TEXT "\n");
  std::fclose(out);

  EXPECT_FALSE(AnswerInformationRequest(2, runs, stdout, code));
  EXPECT_FALSE(AnswerInformationRequest(1, bare, stdout, code));

  // Writes to /dev/full fail with ENOSPC, but stdio buffers a line this short, so the error
  // surfaces only at a flush. Code 1 is expected before fclose, so the call itself has to flush
  // before it judges the result.
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  code = -1;
  ASSERT_TRUE(AnswerInformationRequest(2, answered, full, code));
  EXPECT_EQ(code, 1);
  std::fclose(full);
}

}  // namespace
