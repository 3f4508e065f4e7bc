// SPDX-License-Identifier: MIT
#include "platform/kernel/resource.h"

#include "platform/kernel/resource_table.h"

namespace qor::kernel {
namespace {

// Looks resources up in the table built into the program by a linear scan, so the first match in
// table order wins. Both finders hand out pointers into that table, copying no bytes, and share
// one comparison that folds only A to Z, whatever the locale.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The size travels with the pointer, so the bytes need no closing NUL.
std::string_view AsText(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace

bool FindModuleResource(std::string_view type, std::string_view name, ResourceBytes* out) {
  for (size_t i = 0; i < detail::kModuleResourceCount; ++i) {
    const detail::ModuleResourceEntry& entry = detail::kModuleResources[i];
    if (SameNameIgnoringCase(type, entry.type) && SameNameIgnoringCase(name, entry.name)) {
      // A null out turns the call into a plain test for existence.
      if (out) *out = ResourceBytes{entry.data, entry.size};
      return true;
    }
  }
  return false;
}

bool FindFirstModuleResource(std::string_view type, ResourceBytes* out) {
  for (size_t i = 0; i < detail::kModuleResourceCount; ++i) {
    const detail::ModuleResourceEntry& entry = detail::kModuleResources[i];
    if (SameNameIgnoringCase(type, entry.type)) {
      if (out) *out = ResourceBytes{entry.data, entry.size};
      return true;
    }
  }
  return false;
}

std::string_view ModuleDefinition() {
  return AsText(detail::kModuleDefinition, detail::kModuleDefinitionSize);
}

}  // namespace qor::kernel
