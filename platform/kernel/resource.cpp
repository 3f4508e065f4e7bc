// SPDX-License-Identifier: MIT
#include "platform/kernel/resource.h"

#include "platform/kernel/resource_table.h"

namespace qor::kernel {
namespace {

// Looks up the resources built into the program by walking the one registered table from its
// start. ModuleResourceRegistration stores the table's address in g_table and the lookups reach it
// through Table(), so a lookup made before the registration finds nothing. What they hand out
// points into the table's own data; no bytes are copied.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, whatever the locale: "Fern" matches "FERN", but an accented letter
    // must match byte for byte.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view AsText(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The program's table, registered before main (resource_table.h); like the
// .exe's own resources it is the same for every run of the program.
const detail::ModuleResourceTable* g_table = nullptr;

const detail::ModuleResourceTable& Table() {
  // With no table registered, the count of 0 ends each search at once and the definition is an
  // empty text.
  static constexpr detail::ModuleResourceTable kNone{nullptr, 0, nullptr, 0};
  return g_table ? *g_table : kNone;
}

}  // namespace

namespace detail {

ModuleResourceRegistration::ModuleResourceRegistration(const ModuleResourceTable& table) {
  g_table = &table;
}

}  // namespace detail

bool FindModuleResource(std::string_view type, std::string_view name, ResourceBytes* out) {
  for (size_t i = 0; i < Table().count; ++i) {
    const detail::ModuleResourceEntry& entry = Table().entries[i];
    if (SameNameIgnoringCase(type, entry.type) && SameNameIgnoringCase(name, entry.name)) {
      // A null out turns the call into a test of existence.
      if (out) *out = ResourceBytes{entry.data, entry.size};
      return true;
    }
  }
  return false;
}

bool FindFirstModuleResource(std::string_view type, ResourceBytes* out) {
  for (size_t i = 0; i < Table().count; ++i) {
    const detail::ModuleResourceEntry& entry = Table().entries[i];
    if (SameNameIgnoringCase(type, entry.type)) {
      if (out) *out = ResourceBytes{entry.data, entry.size};
      return true;
    }
  }
  return false;
}

std::string_view ModuleDefinition() {
  return AsText(Table().definition, Table().definitionSize);
}

}  // namespace qor::kernel
