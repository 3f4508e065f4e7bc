// SPDX-License-Identifier: MIT
#include "tools/rc/module_source.h"

#include <cstdio>

namespace qor::rc {
namespace {

// "{\n    0x3a, 0x0d, ...\n}" with 12 bytes a line; an empty array holds one
// 0, as C++ has no arrays of no elements.
std::string ByteArray(const std::vector<uint8_t>& bytes) {
  std::string out = "{";
  if (bytes.empty()) return out + "0}";
  for (size_t i = 0; i < bytes.size(); ++i) {
    out += i % 12 == 0 ? "\n    " : " ";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x,", bytes[i]);
    out += hex;
  }
  return out + "\n}";
}

}  // namespace

std::string ModuleResourceSource(const std::vector<CompiledResource>& resources,
                                 const std::vector<uint8_t>& definition, std::string_view from) {
  std::string arrays;
  std::string entries;
  for (size_t i = 0; i < resources.size(); ++i) {
    const CompiledResource& r = resources[i];
    const std::string array = "kResource" + std::to_string(i);
    arrays += "const uint8_t " + array + "[] = " + ByteArray(r.bytes) + ";\n";
    entries += "    {\"" + r.type + "\", \"" + r.name + "\", " + array + ", " +
               std::to_string(r.bytes.size()) + "},\n";
  }
  if (resources.empty()) entries = "    {\"\", \"\", nullptr, 0},\n";
  std::string out;
  out += "// Generated from " + std::string(from) + " by qorrc. Do not edit.\n";
  out += "#include \"platform/kernel/resource_table.h\"\n\n";
  out += "namespace qor::kernel::detail {\nnamespace {\n\n";
  out += arrays;
  out += "const uint8_t kDefinition[] = " + ByteArray(definition) + ";\n\n";
  out += "const ModuleResourceEntry kEntries[] = {\n" + entries + "};\n";
  out += "const ModuleResourceTable kTable{kEntries, " + std::to_string(resources.size()) +
         ", kDefinition, " + std::to_string(definition.size()) + "};\n";
  out += "const ModuleResourceRegistration kRegistration(kTable);\n\n";
  out += "}  // namespace\n";
  out += "}  // namespace qor::kernel::detail\n";
  return out;
}

}  // namespace qor::rc
