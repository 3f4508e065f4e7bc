// The module's dialog templates, read from its resource script once.
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/resource.h"
#include "platform/user/dialogs/template.h"
#include "platform/user/messages.h"

namespace qor::user {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

const std::vector<DialogTemplate>& ModuleTemplates() {
  static const std::vector<DialogTemplate> templates = [] {
    std::vector<DialogTemplate> read;
    std::string error;
    if (!ParseDialogTemplates(qor::kernel::ModuleResourceScript(), &read, &error))
      std::fprintf(stderr, "%s: the module's resource script cannot be read: %s\n",
                   qor::kernel::ProgramName(), error.c_str());
    return read;
  }();
  return templates;
}

}  // namespace

const DialogTemplate* FindModuleDialogTemplate(std::string_view name) {
  for (const DialogTemplate& t : ModuleTemplates())
    if (SameName(t.name, name)) return &t;
  return nullptr;
}

const DialogTemplate* ModuleDialogTemplateOf(LPCSTR templateName) {
  if (IS_INTRESOURCE(templateName))
    return FindModuleDialogTemplate(std::to_string(reinterpret_cast<uintptr_t>(templateName)));
  return templateName ? FindModuleDialogTemplate(templateName) : nullptr;
}

}  // namespace qor::user
