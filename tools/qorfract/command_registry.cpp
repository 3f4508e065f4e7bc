// SPDX-License-Identifier: MIT
#include "tools/qorfract/command_registry.h"

#include <algorithm>
#include <ostream>

#include "platform/host/printable_text.h"
#include "qor_version.h"

namespace qor::tools {

namespace {

// A function-local static, so registrations from other files' static
// initialisers never run before the list exists.
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace

CommandRegistration::CommandRegistration(std::string_view name, std::string_view help,
                                         CommandFunction run) {
  std::vector<Command>& commands = Registry();
  // Static initialisers in different files run in no fixed order, so each command is inserted at
  // its sorted place instead of being appended. For an equal name, lower_bound gives the place
  // before the existing entry, so FindCommand returns the one registered last.
  const auto at = std::lower_bound(commands.begin(), commands.end(), name,
                                   [](const Command& c, std::string_view n) { return c.name < n; });
  commands.insert(at, Command{name, help, run});
}

void WriteErrorLine(std::ostream& err, std::string_view who, std::string_view message) {
  // Only the message is escaped; `who` goes out as it is, so pass a fixed program or command name
  // there.
  err << who << ": " << qor::host::PrintableText(message) << "\n";
}

const std::vector<Command>& Commands() { return Registry(); }

// The pointer leads into the registry's vector, so it holds only until another command is
// registered, which may move the entries.
const Command* FindCommand(std::string_view name) {
  for (const Command& c : Registry()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

namespace {

int Dispatch(const std::vector<std::string>& commandLine, std::ostream& out, std::ostream& err) {
  if (commandLine.empty()) {
    err << "qorfract: no command given (try qorfract --help)\n";
    return kUsageError;
  }
  const std::string& name = commandLine.front();
  // The built-in words are tested before the registry is searched, so a command registered as
  // "help" would be listed but could not be run by that name.
  if (name == "--version") {
    out << "qorfract (Qor Fractals) " QOR_VERSION_TEXT "\n";
    return 0;
  }
  if (name == "--help" || name == "-h" || name == "help") {
    out << "usage: qorfract <command> [arguments]\n"
           "       qorfract <command> --help | -h    the command's options\n"
           "       qorfract --help | -h | help       this list\n"
           "       qorfract --version\n"
           "commands:\n";
    // The longest name sets the column, which also keeps the unsigned subtraction below from
    // wrapping. With names of 4 and 7 letters, the shorter is followed by 7 - 4 + 2 = 5 spaces and
    // the longer by 2.
    std::size_t width = 0;
    for (const Command& c : Registry()) width = std::max(width, c.name.size());
    for (const Command& c : Registry()) {
      out << "  " << c.name << std::string(width - c.name.size() + 2, ' ') << c.help << "\n";
    }
    return 0;
  }
  const Command* command = FindCommand(name);
  if (command == nullptr) {
    WriteErrorLine(err, "qorfract", "unknown command \"" + name + "\" (try qorfract --help)");
    return kUsageError;
  }
  const std::vector<std::string> args(commandLine.begin() + 1, commandLine.end());
  return command->run(args, out, err);
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& commandLine, std::ostream& out,
                   std::ostream& err) {
  const int code = Dispatch(commandLine, out, err);
  // Points or settings cut short by a full disk or a closed pipe are no
  // success, whatever the command itself thought.
  out.flush();
  // Buffered text may fail only when it is flushed, so the stream's state is tested after that. A
  // command's own failure code is kept: 2 stays 2, and only 0 becomes 1.
  if (!out) {
    err << "qorfract: the output could not be written\n";
    return code != 0 ? code : 1;
  }
  return code;
}

}  // namespace qor::tools
