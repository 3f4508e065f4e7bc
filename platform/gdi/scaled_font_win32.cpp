// SPDX-License-Identifier: MIT
// The Windows form: the Windows build has no FreeType of its own, and every
// size comes from the raster fonts that the build made.
#include "platform/gdi/scaled_font.h"

namespace qor::gdi {

struct ScaledFont::Impl {};

ScaledFont::ScaledFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ScaledFont::~ScaledFont() = default;

std::unique_ptr<ScaledFont> ScaledFont::Open(const FontRequest&) { return nullptr; }

Glyph ScaledFont::Render(uint8_t) const { return Glyph{}; }

}  // namespace qor::gdi
