// SPDX-License-Identifier: MIT
#include <cstdio>

#include <string>

#include "config/setting_options.h"
#include "platform/entry/entry.h"
#include "platform/host/secret_memory.h"
#include "saver/change_password_main.h"
#include "saver/program_information.h"

int main(int argc, char** argv) {
  // Before anything is typed: no core dump or debugger may see the prompt's
  // text.
  qor::host::MakeProcessUndumpable();
  // Answered before any host starts: --help needs no display.
  int exitCode = 0;
  if (qor::saver::AnswerInformationRequest(argc, argv, stdout, exitCode)) return exitCode;
  // The setting options are checked before any host starts, so that a
  // refused one is a line on the terminal rather than a blank screen.
  qor::config::SettingOverrides overrides;
  std::string refused;
  if (!qor::config::ReadSettingOptions({argv + (argc > 0 ? 1 : 0), argv + argc}, overrides,
                                       refused)) {
    std::fprintf(stderr, "qorscr: %s\n", refused.c_str());
    return 2;
  }
  // The change-password program runs where the command line asks for it
  // (the Windows build's /a); the saver and its setup dialog otherwise.
  return qor::entry::RunProgram(argc, argv, {&ChangePasswordMain});
}
