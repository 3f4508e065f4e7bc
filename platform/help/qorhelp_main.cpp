// SPDX-License-Identifier: MIT
// qorhelp: the layer's help engine, a program of its own.
#include <string>
#include <vector>

#include "platform/help/help_engine.h"
#include "platform/entry/entry.h"
#include "platform/windows.h"

namespace {

// The arguments as they came, one by one: WinMain's command line joins
// them with blanks, and a file's path may hold blanks of its own.
std::vector<std::string>& Arguments() {
  static std::vector<std::string> args;
  return args;
}

}  // namespace

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return qor::help::RunHelpEngine(Arguments());
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) Arguments().emplace_back(argv[i]);
  return qor::entry::RunProgram(argc, argv);
}
