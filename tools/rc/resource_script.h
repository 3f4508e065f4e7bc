// SPDX-License-Identifier: MIT
// Compiling a resource script into the resources of a module: every
// DIALOG statement into a 16-bit dialog template, every CURSOR, ICON and
// BITMAP statement into the bytes of the file it names. The other
// standard statements (STRINGTABLE, MENU, ACCELERATORS, RCDATA,
// VERSIONINFO, ...) are read over: the module has none that it uses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::rc {

struct CompiledResource {
  std::string type;  // "DIALOG", "CURSOR", "ICON" or "BITMAP"
  std::string name;  // as written; a number in decimal
  std::vector<uint8_t> bytes;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// The bytes of a file that the script names (relative to the script's
// folder), or nothing when it cannot be read, with the reason in `why`
// ("" when there is none to tell).
using ResourceFileReader =
    std::function<std::optional<std::vector<uint8_t>>(const std::string& name, std::string* why)>;

// The resources of `script` in the order of the script, or the first
// error. Two resources of one type and name are an error: only one could
// ever be found.
std::optional<ScriptError> CompileResourceScript(std::string_view script,
                                                 const ResourceFileReader& readFile,
                                                 std::vector<CompiledResource>* out);

}  // namespace qor::rc
