// qorfract: command-line tools built on the saver's own code. The first
// argument names a command (see command_registry.h); the rest is its own.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "tools/command_registry.h"

namespace {

// Turns the command line into one call of a registered command. main answers the help words
// itself, looks any other first argument up with FindCommand, and hands over the remaining
// arguments with both output streams; the command's return value becomes the exit code.
void PrintCommands(std::ostream& out) {
  out << "usage: qorfract <command> [arguments]\n"
         "       qorfract <command> --help\n"
         "commands:\n";
  size_t width = 0;
  // The longest name sets the column: with names of 4 and 9 letters width is 9, so they get 7 and
  // 2 spaces before their help.
  for (const auto& c : qor::tools::Commands()) width = std::max(width, c.name.size());
  for (const auto& c : qor::tools::Commands()) {
    out << "  " << c.name << std::string(width - c.name.size() + 2, ' ') << c.help << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "qorfract: no command given (try qorfract --help)\n";
    return qor::tools::kUsageError;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintCommands(std::cout);
    return 0;
  }
  const qor::tools::Command* command = qor::tools::FindCommand(name);
  if (command == nullptr) {
    std::cerr << "qorfract: unknown command \"" << name << "\" (try qorfract --help)\n";
    return qor::tools::kUsageError;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  const int code = command->run(args, std::cout, std::cerr);
  std::cout.flush();
  return code;
}
