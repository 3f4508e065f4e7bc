// SPDX-License-Identifier: MIT
#include "platform/gdi/font_family.h"

#include <cctype>

namespace qor::gdi {

// Folds face names to lower case and maps the known Windows names to three generic families, an
// empty name counting as sans-serif. An unknown name keeps its case, so a caller that compares the
// result must lower it again.
std::string LowerCase(std::string text) {
  // tolower is undefined for negative values, which a plain char above 0x7F may be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string GenericFamily(const std::string& faceName) {
  const std::string name = LowerCase(faceName);
  if (name.empty() || name == "helv" || name == "ms sans serif" || name == "system" ||
      name == "ms shell dlg" || name == "helvetica" || name == "arial" || name == "sans-serif")
    return "sans-serif";
  if (name == "courier" || name == "courier new" || name == "fixedsys" || name == "terminal" ||
      name == "monospace")
    return "monospace";
  if (name == "tms rmn" || name == "times new roman" || name == "ms serif" || name == "serif")
    return "serif";
  return faceName;
}

}  // namespace qor::gdi
