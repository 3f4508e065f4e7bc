// The module's resources: the files that resources/qorscr.rc names, compiled
// into the program, plus the resource script and the module definition
// themselves.
//
// LoadCursor of a module cursor, LoadBitmap and the dialog manager read from
// here. A resource is named by its type ("CURSOR", "ICON", "BITMAP") and its
// name ("EMPTY", "FERN"); both compare without regard to case, as Windows
// compares resource names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qor::kernel {

// The bytes of one resource file, exactly as it lies in resources/: a .cur,
// .ico or .bmp file with its file header. The memory lives as long as the
// program.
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

// The text of the resource script (qorscr.rc), with its DIALOG statements.
std::string_view ModuleResourceScript();

// The text of the module definition (QORSCR4.def).
std::string_view ModuleDefinition();

}  // namespace qor::kernel
