// SPDX-License-Identifier: MIT
#include <cstdio>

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
  // The change-password program runs where the command line asks for it
  // (the Windows build's /a); the saver and its setup dialog otherwise.
  return qor::entry::RunProgram(argc, argv, {&ChangePasswordMain});
}
