#include "tools/command_registry.h"

#include <algorithm>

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
  const auto at = std::lower_bound(commands.begin(), commands.end(), name,
                                   [](const Command& c, std::string_view n) { return c.name < n; });
  commands.insert(at, Command{name, help, run});
}

const std::vector<Command>& Commands() { return Registry(); }

const Command* FindCommand(std::string_view name) {
  for (const Command& c : Registry()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

}  // namespace qor::tools
