// SPDX-License-Identifier: MIT
// The module's dialog templates, each read from its DIALOG resource once.
#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/resource.h"
#include "platform/user/dialogs/template.h"
#include "platform/user/messages.h"

namespace qor::user {

// Upper-casing the key makes names differing only in case share one entry. The returned pointer
// stays good while others are added, because a std::map never moves its elements. Failures are not
// remembered, so a later call looks again.
const DialogTemplate* FindModuleDialogTemplate(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static std::map<std::string, DialogTemplate> read;
  if (auto it = read.find(key); it != read.end()) return &it->second;

  qor::kernel::ResourceBytes bytes{};
  if (!qor::kernel::FindModuleResource("DIALOG", key, &bytes)) return nullptr;
  DialogTemplate t;
  if (!ReadDialogTemplate(bytes.data, bytes.size, &t)) {
    std::fprintf(stderr, "%s: the module's dialog template %s cannot be read\n",
                 qor::kernel::ProgramName(), key.c_str());
    return nullptr;
  }
  t.name = key;
  return &read.emplace(key, std::move(t)).first->second;
}

const DialogTemplate* ModuleDialogTemplateOf(LPCSTR templateName) {
  // A number carried in the pointer must be caught before it is read as text: 101 is looked up
  // under the name "101".
  if (IS_INTRESOURCE(templateName))
    return FindModuleDialogTemplate(std::to_string(reinterpret_cast<uintptr_t>(templateName)));
  return templateName ? FindModuleDialogTemplate(templateName) : nullptr;
}

}  // namespace qor::user
