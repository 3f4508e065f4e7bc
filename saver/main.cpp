#include <cstdio>

#include "platform/entry/entry.h"
#include "saver/program_information.h"

int main(int argc, char** argv) {
  // Answered before any host starts: --help needs no display.
  int exitCode = 0;
  if (qor::saver::AnswerInformationRequest(argc, argv, stdout, exitCode)) return exitCode;
  return qor::entry::RunProgram(argc, argv);
}
