// SPDX-License-Identifier: MIT
// The table behind resource.h. A program's resources are its own, as a .res
// belongs to its .exe: the resource compiler (tools/rc) turns the program's
// script into a source holding the table and an object that registers it as
// the program starts; KERNEL only looks up what was registered. A program
// that links no resources has none.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qor::kernel::detail {

struct ModuleResourceEntry {
  const char* type;  // as written in the script: "CURSOR", "ICON", "BITMAP", "DIALOG"
  const char* name;
  const uint8_t* data;
  size_t size;
};

struct ModuleResourceTable {
  const ModuleResourceEntry* entries;
  size_t count;
  const uint8_t* definition;  // the module definition's text
  size_t definitionSize;
};

// Makes `table`, which lives as long as the program, the module's
// resources; made once, as a static object of the generated source.
class ModuleResourceRegistration {
 public:
  explicit ModuleResourceRegistration(const ModuleResourceTable& table);
};

}  // namespace qor::kernel::detail
