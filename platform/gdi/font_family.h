// SPDX-License-Identifier: MIT
// The generic family behind a Windows face name.
#pragma once

#include <string>

namespace qor::gdi {

// The raster fonts of Windows 3.x have no files here; their names become
// the generic family that looks most like them ("sans-serif", "monospace",
// "serif"). Any other name is returned as it is, for fontconfig to match.
std::string GenericFamily(const std::string& faceName);

// `text` in lower case (ASCII), as face names compare.
std::string LowerCase(std::string text);

}  // namespace qor::gdi
