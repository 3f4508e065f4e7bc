// SPDX-License-Identifier: MIT
// The C++ source that carries a module's resources inside the program, the
// way a Windows module carries its resource section: one byte array per
// resource, the text of the module definition, and the table of
// platform/kernel/resource_table.h with the static object that registers it
// when the program starts.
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
