// SPDX-License-Identifier: MIT
#pragma once

// The subcommands of `qorfract`. Each command lives in its own
// tools/qorfract/<name>_command.cpp and registers itself with one object at namespace
// scope; qorfract_main.cpp finds it by name, and `qorfract --help` lists
// every registered command with its help line. To add a command:
//
//   namespace {
//   int RunHello(const std::vector<std::string>& args, std::ostream& out,
//                std::ostream& err) {
//     if (!args.empty()) {
//       err << "qorfract hello: takes no arguments\n";
//       return qor::tools::kUsageError;
//     }
//     out << "hello\n";
//     return 0;
//   }
//   const qor::tools::CommandRegistration kHello{
//       "hello", "print a greeting", RunHello};
//   }  // namespace
//
// Conventions: `args` holds the arguments after the command name; text goes
// to `out` and `err` (std::cout and std::cerr in the program, string streams
// in tests); a bad command line prints one line on `err` (through
// WriteErrorLine) and returns kUsageError without writing to `out`;
// `<command> --help` (or -h, anywhere among its arguments: arguments.h
// AsksForHelp) prints the usage on `out` and returns 0.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qor::tools {

// Exit code for a command line that cannot be carried out as written.
inline constexpr int kUsageError = 2;

using CommandFunction = int (*)(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err);

struct Command {
  std::string_view name;
  std::string_view help;  // one line, no full stop, shown by --help
  CommandFunction run;
};

// Writes "<who>: <message>" and a newline on `err`. The message may quote
// an argument as it was given; its control bytes are shown escaped, so the
// line stays one line and leaves the terminal as it was.
void WriteErrorLine(std::ostream& err, std::string_view who, std::string_view message);

// Registers a command when the program starts. Keep it at namespace scope in
// the command's own file; name and help must be string literals.
class CommandRegistration {
 public:
  CommandRegistration(std::string_view name, std::string_view help, CommandFunction run);
};

// Every registered command, sorted by name.
const std::vector<Command>& Commands();

// The command of that name, or nullptr.
const Command* FindCommand(std::string_view name);

// The whole command line after the program name: "<command> args..." runs
// that command; "--help" (or "-h", "help") lists the commands on `out`;
// "--version" prints the version line; no
// command or an unknown one is a usage error, one line on `err`. Output
// that cannot be written is a failure (exit code 1, one line on `err`).
int RunCommandLine(const std::vector<std::string>& commandLine, std::ostream& out,
                   std::ostream& err);

}  // namespace qor::tools
