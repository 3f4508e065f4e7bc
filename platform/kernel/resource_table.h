// SPDX-License-Identifier: MIT
// The table behind resource.h, filled in by the source that the build
// generates from resources/qorscr.rc with the resource compiler (tools/rc).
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

extern const ModuleResourceEntry kModuleResources[];
extern const size_t kModuleResourceCount;
extern const uint8_t* const kModuleDefinition;
extern const size_t kModuleDefinitionSize;

}  // namespace qor::kernel::detail
