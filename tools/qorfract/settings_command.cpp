// SPDX-License-Identifier: MIT
// qorfract settings: which CONTROL.INI the saver reads, what it holds, what
// the saver makes of it and what the saver really uses; and, with --set,
// stored settings changed without the dialog, by the dialog's rules.
// It reads and writes the same file the saver does (the Windows directory,
// so QORSCR_WINDIR moves both).

#include <strings.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/color_text.h"
#include "config/number_conversion.h"
#include "config/number_field.h"
#include "config/profile_long.h"
#include "config/settings.h"
#include "platform/kernel/profile.h"
#include "tools/qorfract/arguments.h"
#include "tools/qorfract/command_registry.h"

namespace {

using namespace qor::config;

// The help, with the keys of each kind and the numbers' ranges.
std::string Usage() {
  // The number and flag keys and their ranges come from kSettings, so the help follows the table;
  // the colour and the password are described in the fixed text.
  std::string numbers;
  std::string flags;
  for (const SettingDescription& setting : kSettings) {
    if (setting.kind == SettingKind::kNumber) {
      numbers += (numbers.empty() ? "" : ", ") + std::string(setting.key) + ' ' +
                 std::to_string(setting.range.low) + '-' + std::to_string(setting.range.high);
    } else if (setting.kind == SettingKind::kFlag) {
      flags += (flags.empty() ? "" : ", ") + std::string(setting.key);
    }
  }
  return
    "usage: qorfract settings [--set KEY=VALUE...]\n"
    "prints which CONTROL.INI the saver reads (in the Windows directory: $QORSCR_WINDIR,\n"
    "else $XDG_CONFIG_HOME/qorscr, else ~/.config/qorscr), its eight settings as the file\n"
    "holds them, as the saver reads them and, after \"effective:\", as the saver uses them.\n"
    "A stored password shows only as (set).\n"
    "  --set KEY=VALUE...  changes the given keys by the setup dialog's rules and writes\n"
    "        nothing if any value is refused (exit 1). The forms each key takes:\n"
    "          " + numbers + ": decimal,\n"
    "            or $ and hex digits, as the dialog's fields take them;\n"
    "          " + flags + ": 0 or 1;\n"
    "          Drawing Color: the number 0x00BBGGRR in decimal, as $ and hex digits\n"
    "            or as 0x and hex digits; #RRGGBB; or a name of the sixteen colours\n"
    "            (white, black, light-grey, ... dark-green; see qorscr --help);\n"
    "            the file gets the decimal number the saver reads.\n"
    "        KEY is a key of the profile in any case; VALUE is the text after the first =,\n"
    "        at most 80 characters. The password is set in the setup dialog (qorscr /c).\n";
}

// For lines of fixed text, written straight to the stream.
constexpr char kCommand[] = "qorfract settings: ";
// Lines that quote an argument or a path go through WriteErrorLine.
constexpr char kWho[] = "qorfract settings";

// The longest value the dialog reads from a field.
constexpr size_t kMaxValue = 80;

std::string ProfileFilePath() {
  char directory[4096];
  // A result as large as the buffer or larger means the path did not fit. It is then a needed size
  // rather than a string length, so no characters are taken from the buffer.
  const UINT length = GetWindowsDirectory(directory, sizeof directory);
  return std::string(directory, length < sizeof directory ? length : 0) + "/" + kSettingsFile;
}

// Every key name of the section, as the file spells it.
std::vector<std::string> KeysInFile() {
  std::vector<char> names(4096);
  for (;;) {
    // A null key asks for the names of all keys, each ended by a zero, with one more zero after
    // the last.
    const int got = GetPrivateProfileString(kSettingsSection, nullptr, "", names.data(),
                                            static_cast<int>(names.size()), kSettingsFile);
    // A list that was cut off returns the size less 2, so anything smaller is complete. Otherwise
    // the buffer doubles and the call is repeated: 4096, 8192, 16384, then 32767, where it stops
    // whatever the result.
    if (got < static_cast<int>(names.size()) - 2 || names.size() >= 0x7FFF) break;
    names.resize(names.size() * 2 > 0x7FFF ? 0x7FFF : names.size() * 2);
  }
  std::vector<std::string> keys;
  // The step runs after the body, so keys.back() is the name just copied, and its length plus one
  // skips the name and its zero. The extra zero at the end reads as an empty name and ends the
  // loop.
  for (const char* p = names.data(); *p; p += keys.back().size() + 1) keys.emplace_back(p);
  return keys;
}

// The value of `key` as the file holds it, however long.
std::string ValueInFile(const char* key) {
  std::vector<char> value(256);
  for (;;) {
    const int got = GetPrivateProfileString(kSettingsSection, key, "", value.data(),
                                            static_cast<int>(value.size()), kSettingsFile);
    // A single value that was cut off returns the size less 1, not less 2 as a list does. The
    // buffer grows from 256 by doubling up to 32767, and at that size the text is returned as it
    // is.
    if (got < static_cast<int>(value.size()) - 1 || value.size() >= 0x7FFF) return value.data();
    value.resize(value.size() * 2 > 0x7FFF ? 0x7FFF : value.size() * 2);
  }
}

void PrintFileBlock(std::ostream& out) {
  // Presence is decided by the list of names, because ValueInFile gives an empty text both for a
  // missing key and for a key with nothing after its equals sign.
  const std::vector<std::string> present = KeysInFile();
  for (const SettingDescription& setting : kSettings) {
    bool found = false;
    for (const std::string& name : present) {
      found = found || strcasecmp(name.c_str(), setting.key) == 0;
    }
    if (!found) {
      out << setting.key << " is not in the file\n";
      continue;
    }
    const std::string value = ValueInFile(setting.key);
    // Never the stored form itself: it is what a password check compares.
    if (setting.kind == SettingKind::kPassword) {
      out << setting.key << '=' << (value.empty() ? "" : "(set)") << '\n';
    } else {
      out << setting.key << '=' << value << '\n';
    }
  }
}

// Numbers as WriteProfileLong writes them: the colour as the signed 32-bit
// number that ReadProfileLong returns, a flag as 1 or 0.
void PrintBlock(const SaverSettings& s, std::ostream& out) {
  for (const SettingDescription& setting : kSettings) {
    out << setting.key << '=';
    if (setting.kind == SettingKind::kPassword) {
      // `text` is a pointer to a member of SaverSettings; a first character of zero means no
      // password is stored.
      out << ((s.*setting.text)[0] != '\0' ? "(set)" : "");
    } else {
      out << setting.StoredValue(s);
    }
    out << '\n';
  }
}

int Show(std::ostream& out) {
  const std::string path = ProfileFilePath();
  out << "file " << path << '\n';
  // Existence is tested first, so that a missing file and an unreadable one get different notes.
  // Neither ends the command: the blocks below are still printed and the result is 0.
  if (access(path.c_str(), F_OK) != 0) {
    out << "(no such file: every key has its default)\n";
  } else if (access(path.c_str(), R_OK) != 0) {
    out << "(the file cannot be read: every key has its default)\n";
  }
  out << "\nin the file:\n";
  PrintFileBlock(out);
  // Loaded once for both blocks, so they differ only by what EffectiveSettings changes.
  const SaverSettings stored = LoadSettings();
  out << "\nas the saver reads it:\n";
  PrintBlock(stored, out);
  out << "\neffective:\n";
  PrintBlock(EffectiveSettings(stored), out);
  return 0;
}

// A value that has passed its check and waits to be written; `setting` points into kSettings.
struct Change {
  const SettingDescription* setting;
  LONG value;
};

// What is wrong with `text` as a value of `setting`; empty when *value holds it.
std::string Refusal(const SettingDescription& setting, const std::string& text, LONG* value) {
  switch (setting.kind) {
    case SettingKind::kNumber: {
      // The field check delivers 16 bits, widened to LONG for the caller. *value is assigned even
      // when a problem is returned, so it counts only if the returned text is empty.
      INT16 number = 0;
      std::string problem =
          NumberFieldProblem(text, setting.range.low, setting.range.high, &number);
      *value = number;
      return problem;
    }
    case SettingKind::kFlag: {
      // Text that is no number and a number such as 2 get the same answer.
      const std::optional<LONG> flag = ConvertNumber(text);
      if (!flag || (*flag != 0 && *flag != 1)) return "takes 0 or 1";
      *value = *flag;
      return {};
    }
    case SettingKind::kColor: {
      // The first form that reads the text wins: number, then hex colour, then name. All three end
      // as a COLORREF in a LONG, with red in the low byte, so pure red is stored as 255.
      if (const std::optional<LONG> stored = ConvertNumber(text)) {
        *value = *stored;
      } else if (const std::optional<COLORREF> hex = ColorFromHex(text)) {
        *value = static_cast<LONG>(*hex);
      } else if (const std::optional<int> index = ColorIndexFromName(text)) {
        *value = static_cast<LONG>(ColorTable[*index]);
      } else {
        return "takes a number 0x00BBGGRR (decimal, $ or 0x hex), #RRGGBB or a colour name "
               "such as dark-blue";
      }
      return {};
    }
    case SettingKind::kPassword:
      break;
  }
  // Reached for a password, which Set turns away before it calls this.
  return "cannot be set";
}

// Works in two passes: every pair is checked and collected first, and writing starts only when
// none was refused. A malformed pair or an unknown key ends the command at once with the usage
// status, while a refused value only sets a flag.
int Set(const std::vector<std::string>& pairs, std::ostream& err) {
  std::vector<Change> changes;
  bool refused = false;
  for (const std::string& pair : pairs) {
    // Only the first equals sign separates, so "K=a=b" is key "K" with value "a=b". With nothing
    // after the sign the value is empty, and Refusal decides on it.
    const size_t equals = pair.find('=');
    if (equals == std::string::npos) {
      qor::tools::WriteErrorLine(err, kWho, "expected KEY=VALUE, got \"" + pair + "\"");
      return qor::tools::kUsageError;
    }
    const std::string name = pair.substr(0, equals);
    const SettingDescription* setting = nullptr;
    for (const SettingDescription& s : kSettings) {
      // Case is ignored here, and from then on the table's spelling is used, both in messages and
      // for the write.
      if (strcasecmp(s.key, name.c_str()) == 0) setting = &s;
    }
    if (!setting) {
      qor::tools::WriteErrorLine(err, kWho, "no such key \"" + name + "\"");
      return qor::tools::kUsageError;
    }
    // Tested before the value is cut out, so the message does not repeat the password typed.
    if (setting->kind == SettingKind::kPassword) {
      err << kCommand
          << "the password is set in the setup dialog (qorscr /c); qorfract digest prints the "
             "stored form of a password\n";
      return qor::tools::kUsageError;
    }
    // The value as a field of the dialog takes it: its first 80 characters.
    const std::string text = pair.substr(equals + 1, kMaxValue);
    LONG value = 0;
    const std::string problem = Refusal(*setting, text, &value);
    if (!problem.empty()) {
      qor::tools::WriteErrorLine(err, kWho,
                                 std::string(setting->key) + "=" + text + ": " + problem);
      refused = true;
      // Goes on with the next pair, so one run reports all refused values.
      continue;
    }
    // A key given twice is kept twice, and as the writes follow this order the later value stands.
    changes.push_back({setting, value});
  }
  if (refused) {
    err << kCommand << "nothing written\n";
    return 1;
  }
  // Each key is written by its own call. The first failure ends the loop: later keys stay
  // unwritten, and those already written are not put back.
  for (const Change& change : changes) {
    if (!WriteProfileLong(kSettingsSection, change.setting->key, change.value, kSettingsFile)) {
      qor::tools::WriteErrorLine(err, kWho, ProfileFilePath() + " could not be written");
      return 1;
    }
  }
  return 0;
}

int RunSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (qor::tools::AsksForHelp(args)) {
    out << Usage();
    return 0;
  }
  // The empty case has to be settled before args[0] is looked at below.
  if (args.empty()) return Show(out);
  // Everything after --set is taken as a pair, so a further option there is read as KEY=VALUE too.
  if (args[0] == "--set" && args.size() > 1) return Set({args.begin() + 1, args.end()}, err);
  if (args[0] == "--set") err << kCommand << "--set needs at least one KEY=VALUE\n";
  else qor::tools::WriteErrorLine(err, kWho, "unknown argument \"" + args[0] + "\" (see --help)");
  return qor::tools::kUsageError;
}

// Ties the command's name and its summary line to RunSettings, which nothing else in this file
// calls.
const qor::tools::CommandRegistration kSettingsCommand{
    "settings", "show the saver's settings and where they come from, or change them with --set",
    RunSettings};

}  // namespace
