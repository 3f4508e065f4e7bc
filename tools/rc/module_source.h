// SPDX-License-Identifier: MIT
// The C++ source that carries a module's resources inside the program, the
// way a Windows module carries its resource section: one byte array per
// resource, the table that platform/kernel/resource_table.h declares, and
// the text of the module definition.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/resource_script.h"

namespace qor::rc {

// `from` names the sources in the generated file's first line.
std::string ModuleResourceSource(const std::vector<CompiledResource>& resources,
                                 const std::vector<uint8_t>& definition, std::string_view from);

}  // namespace qor::rc
