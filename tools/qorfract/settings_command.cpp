// qorfract settings: the saver's settings as CONTROL.INI holds them, and as
// the saver will really use them. Reads the same file the saver reads (the
// Windows directory, so QORSCR_WINDIR moves both) and never writes.

#include <ostream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "tools/qorfract/command_registry.h"

namespace {

constexpr char kUsage[] =
    "usage: qorfract settings\n"
    "prints the eight settings of CONTROL.INI in the Windows directory ($QORSCR_WINDIR,\n"
    "else $XDG_CONFIG_HOME/qorscr, else ~/.config/qorscr) as Key=value in stored order,\n"
    "then, after \"effective:\", the values the saver uses; the password is only (set) or empty\n";

// Numbers as WriteProfileLong writes them; the colour as the signed 32-bit
// number that ReadProfileLong returns.
void PrintBlock(const qor::config::SaverSettings& s, std::ostream& out) {
  using namespace qor::config;
  out << kKeyMaxPoints << '=' << s.maxPoints << '\n'
      << kKeyDrawingColor << '=' << static_cast<LONG>(s.drawingColor) << '\n'
      << kKeyRandomColor << '=' << (s.randomColor ? 1 : 0) << '\n'
      << kKeyMorphSteps << '=' << s.morphSteps << '\n'
      << kKeyTimerInterval << '=' << s.timerInterval << '\n'
      << kKeyRandomMutations << '=' << (s.randomMutations ? 1 : 0) << '\n'
      << kKeyPwProtected << '=' << (s.pwProtected ? 1 : 0) << '\n'
      // Never the stored form itself: it is what a password check compares.
      << kKeyPassword << '=' << (s.password[0] != '\0' ? "(set)" : "") << '\n';
}

int RunSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && args[0] == "--help") {
    out << kUsage;
    return 0;
  }
  if (!args.empty()) {
    err << "qorfract settings: takes no arguments\n";
    return qor::tools::kUsageError;
  }
  const qor::config::SaverSettings stored = qor::config::LoadSettings();
  PrintBlock(stored, out);
  out << "\neffective:\n";
  PrintBlock(qor::config::EffectiveSettings(stored), out);
  return 0;
}

const qor::tools::CommandRegistration kSettings{
    "settings", "print the stored and the effective settings of CONTROL.INI", RunSettings};

}  // namespace
