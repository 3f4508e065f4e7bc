// SPDX-License-Identifier: MIT
#include "platform/gdi/raster_font.h"

namespace qor::gdi {
namespace {

// Every size the layer's own code asks for. Another size finds the
// nearest of these where the program has no FreeType of its own.
constexpr RasterFontSize kSizes[] = {
    {"System", 16, 700, false},  // the system font: a 16-pixel bold cell
    {"Helv", -11, 700, false},   // dialogs' 8-point font, bold
    {"Helv", -11, 400, false},   // ANSI_VAR_FONT, and 8-point text
    {"Courier", -11, 400, false},  // the fixed-pitch stock fonts
    {"Helv", -20, 700, false},   // the exclamation mark of its icon
    {"Helv", -22, 700, false},   // the marks of the information and question icons
    {"MS Sans Serif", -13, 400, false},  // the help window's text and jumps
    {"MS Sans Serif", -16, 700, false},  // the help window's topic titles
};

}  // namespace

std::span<const RasterFontSize> RasterFontSizes() { return kSizes; }

}  // namespace qor::gdi
