// SPDX-License-Identifier: MIT
#include "platform/host/code_page_1252.h"
#include "platform/gdi/scaled_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdio>

#include "platform/gdi/font_family.h"

namespace qor::gdi {
namespace {

// The default size asked for by lfHeight 0: the system font's 16-pixel
// cell on a VGA screen.
constexpr int kDefaultCellHeight = 16;

// Adding half the divisor turns truncation into rounding, so 7 over 2 gives (7 + 1) / 2 = 4. The
// numerator is long long because a pixel size is multiplied by font units before the division.
int RoundDiv(long long num, long long den) {
  // Both positive in every use; rounds half up.
  return static_cast<int>((num + den / 2) / den);
}

// FreeType and fontconfig, shared by every open face and let go after the
// last one, whatever order the program's static objects end in.
struct Library {
  FT_Library ft = nullptr;
  bool ok = false;
  // A failed start leaves ok false; Open then gives up and the destructor skips FT_Done_FreeType.
  Library() { ok = FT_Init_FreeType(&ft) == 0; }
  ~Library() {
    if (ok) FT_Done_FreeType(ft);
    // Fontconfig keeps its configuration until told to let go.
    FcFini();
  }
};

// The static pointer is weak, so it keeps nothing alive by itself: each open face owns a share
// through its Impl. When the last share goes the Library is destroyed, and the next call starts a
// new one.
std::shared_ptr<Library> SharedLibrary() {
  static std::weak_ptr<Library> shared;
  std::shared_ptr<Library> library = shared.lock();
  if (!library) {
    library = std::make_shared<Library>();
    shared = library;
  }
  return library;
}

// The index, weight and slant keep these defaults when the matched pattern does not state them.
struct Match {
  std::string file;
  int index = 0;
  int fcWeight = FC_WEIGHT_REGULAR;
  int fcSlant = FC_SLANT_ROMAN;
  std::string family;
};

// Asks fontconfig for the nearest scalable font, which need not have the weight or slant
// requested. The values found go into out so that Open can tell what must be synthesised.
bool FindFontFile(const FontRequest& request, Match& out) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  const std::string family = GenericFamily(request.faceName);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Requests use the 1 to 1000 weight scale and fontconfig has its own, so 400 becomes
  // FC_WEIGHT_REGULAR and 700 becomes FC_WEIGHT_BOLD.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(request.weight, 1, 1000)));
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions to have been applied first: the configuration's
  // aliases, then defaults for properties still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  FcChar8* matchedFamily = nullptr;
  bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (found) {
    // The strings belong to the match pattern, so they are copied before it is destroyed below.
    out.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &out.fcWeight);
    FcPatternGetInteger(match, FC_SLANT, 0, &out.fcSlant);
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch)
      out.family = reinterpret_cast<const char*>(matchedFamily);
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

struct ScaledFont::Impl {
  std::shared_ptr<Library> library;
  FT_Face face = nullptr;
  bool emboldenGlyphs = false;
  bool slantGlyphs = false;
  // The destructor body runs before the members are released, so the face is closed while its
  // FreeType library still exists.
  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

// Defined here because Impl is a complete type only in the source file, and unique_ptr needs that
// to delete it.
ScaledFont::ScaledFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ScaledFont::~ScaledFont() = default;

// Finds the file, derives the em size from the request, sets it on the face, then fills in the
// metrics. The vertical metrics follow em, the average width follows emX.
std::unique_ptr<ScaledFont> ScaledFont::Open(const FontRequest& request) {
  auto impl = std::make_unique<Impl>();
  impl->library = SharedLibrary();
  Match match;
  if (!impl->library->ok || !FindFontFile(request, match) ||
      FT_New_Face(impl->library->ft, match.file.c_str(), match.index, &impl->face) != 0) {
    // Leaves ~Impl with no face to close when any of the three steps fails.
    impl->face = nullptr;
    return nullptr;
  }
  FontMetrics metrics;
  metrics.weight = request.weight;
  metrics.italic = request.italic;
  metrics.underline = request.underline;
  metrics.strikeOut = request.strikeOut;
  metrics.faceName = request.faceName;

  FT_Face face = impl->face;
  // Windows measures a TrueType cell by the OS/2 table's ascent and
  // descent; fall back to the face's own when it has none.
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  long cellUnits = os2 && os2->usWinAscent + os2->usWinDescent > 0
                       ? static_cast<long>(os2->usWinAscent) + os2->usWinDescent
                       : static_cast<long>(face->ascender) - face->descender;
  if (cellUnits <= 0) cellUnits = face->units_per_EM;
  const int upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  int requested = request.height;
  if (requested == 0) requested = kDefaultCellHeight;
  // A negative height is the em itself, so -11 gives 11. A positive one is a cell height,
  // converted by the em's share of the cell: 16 pixels with 2048 units per em and a 2384-unit cell
  // gives 33960 / 2384 = 14. Both are limited to 1000 pixels.
  int em = requested < 0 ? -std::max(requested, -1000)
                         : RoundDiv(static_cast<long long>(std::min(requested, 1000)) * upem,
                                    cellUnits);
  // A one-pixel cell rounds to an em of 0 when the cell is more than twice the em.
  em = std::max(em, 1);
  // Only the horizontal size changes for a requested width. Width 8 with an average of 1024 units
  // in a 2048-unit em gives emX 16, from which aveCharWidth below comes back as 8.
  int emX = em;
  if (request.width > 0 && os2 && os2->xAvgCharWidth > 0) {
    // The width asked for is an average width; scale the em across.
    emX = std::max(1, RoundDiv(static_cast<long long>(std::min(request.width, 1000)) * upem,
                               os2->xAvgCharWidth));
  }
  // The face keeps this size for every later Render, and the size metrics read below are valid
  // only after it.
  FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(emX), static_cast<FT_UInt>(em));
  const FT_Size_Metrics& size = face->size->metrics;
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    // Rounded as Windows rounds a TrueType cell, so 8-point sans comes
    // out at the 13-pixel cell the dialogs were laid out for.
    metrics.ascent = RoundDiv(static_cast<long long>(os2->usWinAscent) * em, upem);
    metrics.descent = RoundDiv(static_cast<long long>(os2->usWinDescent) * em, upem);
  } else {
    // FreeType's size metrics are in 1/64 pixel; adding 63 before the shift rounds up, so 650
    // becomes 11. The descender is negative below the baseline, hence the sign change.
    metrics.ascent = static_cast<int>((size.ascender + 63) >> 6);
    metrics.descent = static_cast<int>((-size.descender + 63) >> 6);
  }
  metrics.height = metrics.ascent + metrics.descent;
  metrics.internalLeading = std::max(0, metrics.height - em);
  metrics.externalLeading = std::max(0, static_cast<int>((size.height >> 6)) - metrics.height);
  metrics.maxCharWidth = static_cast<int>((size.max_advance + 63) >> 6);
  metrics.fixedPitch = FT_IS_FIXED_WIDTH(face);
  if (!match.family.empty()) metrics.faceName = match.family;
  // Bold and slant are synthesised only when the matched file lacks them, so a face that is
  // already bold is not thickened twice.
  impl->emboldenGlyphs = request.weight >= 600 && match.fcWeight < FC_WEIGHT_DEMIBOLD;
  impl->slantGlyphs = request.italic && match.fcSlant == FC_SLANT_ROMAN;
  if (os2 && os2->xAvgCharWidth > 0)
    metrics.aveCharWidth = RoundDiv(static_cast<long long>(os2->xAvgCharWidth) * emX, upem);

  std::unique_ptr<ScaledFont> made(new ScaledFont(std::move(impl)));
  made->metrics_ = metrics;
  made->file_ = match.file;
  // Render needs the finished object with its size and style flags, so this fallback measurement
  // comes last.
  if (made->metrics_.aveCharWidth <= 0) made->metrics_.aveCharWidth = made->Render('x').advance;
  return made;
}

// Returns a mask of one byte per pixel, 1 for ink. It copies the bitmap because FreeType reuses
// the face's single glyph slot on the next load.
Glyph ScaledFont::Render(uint8_t ch) const {
  Glyph glyph;
  FT_Face face = impl_->face;
  // A character the face does not map gets index 0, the font's missing-glyph shape, and is drawn
  // as that.
  const FT_UInt index = FT_Get_Char_Index(face, host::Cp1252ToUnicode(ch));
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) {
    glyph.advance = metrics_.aveCharWidth;
    return glyph;
  }
  FT_GlyphSlot g = face->glyph;
  // Both effects change the outline, so they come before rendering, and before the advance is read
  // because emboldening widens it.
  if (impl_->slantGlyphs) FT_GlyphSlot_Oblique(g);
  if (impl_->emboldenGlyphs) FT_GlyphSlot_Embolden(g);
  // Rounds 1/64 pixels to the nearest whole one: 420 gives 452 >> 6 = 7.
  glyph.advance = static_cast<int>((g->advance.x + 32) >> 6);
  if (FT_Render_Glyph(g, FT_RENDER_MODE_MONO) != 0) return glyph;
  const FT_Bitmap& bitmap = g->bitmap;
  glyph.left = g->bitmap_left;
  glyph.top = g->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.mask.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
  for (int y = 0; y < glyph.rows; ++y) {
    // Rows are stepped by pitch, since they may be padded beyond the bytes the width needs.
    const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      // In a packed row, pixel 10 is in byte 1 under the mask 0x80 >> 2 = 0x20.
      const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                          ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                          : row[x] >= 128;
      glyph.mask[static_cast<size_t>(y) * glyph.width + x] = on ? 1 : 0;
    }
  }
  return glyph;
}

}  // namespace qor::gdi
