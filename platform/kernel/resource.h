// SPDX-License-Identifier: MIT
// The module's resources, compiled from resources/qorscr.rc into the
// program when it is built: the files that the script names and its dialog
// templates, plus the module definition.
//
// LoadCursor of a module cursor, LoadBitmap and the dialog manager read from
// here. A resource is named by its type ("CURSOR", "ICON", "BITMAP",
// "DIALOG") and its name ("EMPTY", "FERN", "SETUP"); both compare without
// regard to case, as Windows compares resource names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qor::kernel {

// The bytes of one resource: a .cur, .ico or .bmp file exactly as it lies
// in resources/, with its file header, or a dialog template in the 16-bit
// format of Windows 3.x. The memory lives as long as the program.
struct ResourceBytes {
  const uint8_t* data;
  size_t size;
};

// Finds the resource of `type` and `name`. Fills *out and returns true when
// it exists; leaves *out alone and returns false otherwise.
bool FindModuleResource(std::string_view type, std::string_view name, ResourceBytes* out);

// The first resource of `type` in the script's order: the module's icon is
// its first ICON, which the shell shows for the program.
bool FindFirstModuleResource(std::string_view type, ResourceBytes* out);

// The text of the module definition (QORSCR4.def).
std::string_view ModuleDefinition();

}  // namespace qor::kernel
